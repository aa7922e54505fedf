/*
 * Checks the wrappers that run a step and turn its failure into a message box, a fallback value or
 * a plain false. One table of failures, each with a thrower and its expected text, is run through
 * the wrappers in turn, while a scoped recorder catches the boxes for the test to count and read.
 * Later tests cover steps that go well, a run of several steps that goes on after failures, and an
 * exception from outside the standard hierarchy, which has to pass through every form.
 */
#include "common/FailureBox.h"

#include "core/VbError.h"
#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

using testing_support::ScopedRecordingBoxes;

// Deliberately not derived from std::exception, so a handler for that base class does not match
// it.
struct NotAStandardException {};

const QString kTitulo = QStringLiteral("Cargar datos");

// Each way a step can fail, and the text its box must show.
struct Fallo {
    const char *nombre;
    // A plain function pointer, so the lambdas in the table may not capture anything.
    void (*lanzar)();
    QString texto;
};

// Three different routes to a text: the one given to raiseError, the what() of a standard
// exception, and for bad_alloc the standard out-of-memory description in place of its own what().
const Fallo kFallos[] = {
    {"run-time error", [] { core::raiseError(core::errnum::FileNotFound, QStringLiteral("No está 'A.TXT'")); },
     QStringLiteral("No está 'A.TXT'")},
    {"standard exception", [] { throw std::runtime_error("disco lleno"); }, QStringLiteral("disco lleno")},
    {"allocation failure", [] { throw std::bad_alloc(); },
     core::VbError::standardDescription(core::errnum::OutOfMemory)},
};

TEST(PasoConAviso, EveryTrappedFailureShowsOneInformationBoxUnderTheCallersTitleAndAnswersFalse) {
    for (const Fallo &fallo : kFallos) {
        SCOPED_TRACE(fallo.nombre);
        // A new recorder for each failure, so the count of 1 below speaks of this failure alone.
        ScopedRecordingBoxes boxes;
        EXPECT_FALSE(common::pasoConAviso(kTitulo, fallo.lanzar));
        // ASSERT rather than EXPECT: the lines below read the last box, which needs one to exist.
        // A failure here also ends the loop for the remaining entries.
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().title, kTitulo);
        EXPECT_EQ(boxes->last().text, fallo.texto);
        EXPECT_EQ(boxes->last().icon, platform::Icon::Information);
        EXPECT_EQ(boxes->last().buttons, platform::Buttons::OK);
    }
}

TEST(PasoConResultado, AFailureShowsItsBoxAndAnswersFalse) {
    for (const Fallo &fallo : kFallos) {
        SCOPED_TRACE(fallo.nombre);
        ScopedRecordingBoxes boxes;
        // The step would answer true if it got past the throw, so false can only come from the
        // trapped failure.
        EXPECT_FALSE(common::pasoConResultado(kTitulo, [&] {
            fallo.lanzar();
            return true;
        }));
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().title, kTitulo);
        EXPECT_EQ(boxes->last().text, fallo.texto);
    }
}

TEST(PasoConValor, AFailureShowsOneBoxUnderTheCallersTitleAndGivesTheFallback) {
    for (const Fallo &fallo : kFallos) {
        SCOPED_TRACE(fallo.nombre);
        ScopedRecordingBoxes boxes;
        // Stays false only if the throw left the step at once, before the lines after it could
        // run.
        bool despues = false;
        EXPECT_EQ(common::pasoConValor(kTitulo, QStringLiteral("sin valor"),
                                       [&] {
                                           fallo.lanzar();
                                           despues = true;
                                           return QStringLiteral("valor");
                                       }),
                  QStringLiteral("sin valor"));
        EXPECT_FALSE(despues);
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().title, kTitulo);
        EXPECT_EQ(boxes->last().text, fallo.texto);
        EXPECT_EQ(boxes->last().icon, platform::Icon::Information);
    }
}

TEST(PasoConValor, ASuccessGivesTheStepsOwnValueAndShowsNothing) {
    ScopedRecordingBoxes boxes;
    // The fallback -1 differs from 42, so the answer shows which of the two was handed back.
    EXPECT_EQ(common::pasoConValor(kTitulo, -1, [] { return 42; }), 42);
    // A value equal to the fallback is still the step's own.
    EXPECT_EQ(common::pasoConValor(kTitulo, QString(), [] { return QString(); }), QString());
    // The fallback takes the step's type: `{}` is an empty value of it.
    EXPECT_EQ(common::pasoConValor(kTitulo, {}, []() -> QStringList { return {QStringLiteral("A")}; }),
              QStringList{QStringLiteral("A")});
    EXPECT_EQ(common::pasoConValor(kTitulo, {}, []() -> QStringList { throw std::runtime_error("x"); }), QStringList());
    // The one box belongs to the throwing step just above; the three successful calls before it
    // added none.
    EXPECT_EQ(boxes->count(), 1);
}

TEST(PasosConAviso, EachFailureShowsItsBoxTheNextStepsStillRunAndTheFailureIsRemembered) {
    ScopedRecordingBoxes boxes;
    // One object runs all the steps: it holds the title for their boxes and remembers whether one
    // of them failed.
    common::PasosConAviso paso(kTitulo);
    int corridos = 0;
    EXPECT_TRUE(paso([&] { ++corridos; }));
    EXPECT_FALSE(paso.huboFallo());
    // Three failures in a row on the same object; each answers false by itself and none stops the
    // next.
    for (const Fallo &fallo : kFallos) EXPECT_FALSE(paso(fallo.lanzar));
    EXPECT_TRUE(paso([&] { ++corridos; }));
    // One count from before the failures and one from after them, which proves that the last step
    // really ran.
    EXPECT_EQ(corridos, 2);
    // Still true after a later step went well: a success does not clear the remembered failure.
    EXPECT_TRUE(paso.huboFallo());
    ASSERT_EQ(boxes->count(), int(std::size(kFallos)));
    for (int i = 0; i < boxes->count(); ++i) {
        // Boxes are kept in the order shown, so box i belongs to failure i of the table.
        EXPECT_EQ(boxes->boxes().at(i).title, kTitulo);
        EXPECT_EQ(boxes->boxes().at(i).text, kFallos[i].texto);
    }
}

TEST(PasosConAviso, StepsThatAllGoWellShowNothingAndLeaveNoFailure) {
    ScopedRecordingBoxes boxes;
    common::PasosConAviso paso(kTitulo);
    EXPECT_TRUE(paso([] {}));
    // What the step returns is not looked at, as in pasoConAviso.
    EXPECT_TRUE(paso([] { return false; }));
    EXPECT_FALSE(paso.huboFallo());
    EXPECT_EQ(boxes->count(), 0);
}

TEST(PasoSilencioso, AFailureShowsNothingAndAnswersFalse) {
    for (const Fallo &fallo : kFallos) {
        SCOPED_TRACE(fallo.nombre);
        ScopedRecordingBoxes boxes;
        EXPECT_FALSE(common::pasoSilencioso(fallo.lanzar));
        EXPECT_EQ(boxes->count(), 0);
    }
}

TEST(Paso, AStepThatGoesWellShowsNothingAndAnswersTrueOrItsOwnAnswer) {
    ScopedRecordingBoxes boxes;
    int corridos = 0;
    EXPECT_TRUE(common::pasoSilencioso([&] { ++corridos; }));
    EXPECT_TRUE(common::pasoConAviso(kTitulo, [&] { ++corridos; }));
    // The box form does not look at what the step returns.
    EXPECT_TRUE(common::pasoConAviso(kTitulo, [&] {
        ++corridos;
        return false;
    }));
    EXPECT_TRUE(common::pasoConResultado(kTitulo, [&] { return ++corridos > 0; }));
    // Answering false is not failing: the step's own false comes back and no box is shown, unlike
    // a throw, which gives false together with a box.
    EXPECT_FALSE(common::pasoConResultado(kTitulo, [&] { return ++corridos < 0; }));
    // One silent step, two in the box form and two with a result. The count shows that each ran
    // exactly once, also those that answered false.
    EXPECT_EQ(corridos, 5);
    EXPECT_EQ(boxes->count(), 0);
}

TEST(Paso, WhatIsNoStandardExceptionIsNotSwallowedByAnyForm) {
    ScopedRecordingBoxes boxes;
    const auto lanzar = [] { throw NotAStandardException{}; };
    EXPECT_THROW(common::pasoSilencioso(lanzar), NotAStandardException);
    EXPECT_THROW(common::pasoConAviso(kTitulo, lanzar), NotAStandardException);
    EXPECT_THROW(common::pasoConResultado(kTitulo,
                                          [&]() -> bool {
                                              lanzar();
                                              return true;
                                          }),
                 NotAStandardException);
    EXPECT_THROW(common::pasoConValor(kTitulo, 0,
                                      [&] {
                                          lanzar();
                                          return 1;
                                      }),
                 NotAStandardException);
    common::PasosConAviso paso(kTitulo);
    EXPECT_THROW(paso(lanzar), NotAStandardException);
    // An exception that passes through is not recorded as a failure of the run; only trapped ones
    // are.
    EXPECT_FALSE(paso.huboFallo());
    EXPECT_EQ(boxes->count(), 0);
}

}  // namespace
