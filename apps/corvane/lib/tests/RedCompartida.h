#pragma once
// The workstations' shared-access database of a test: a writable copy of
// the staged one in the test's folder, joined by the run's network manager
// (its users' folder "_Usuarios" beside it).

#include "corvane/lib/VarGlobal.h"
#include "corvane/lib/clsGestorRed.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace corvane_test {

inline void UnirseARedCompartida(const QString &p_strCarpeta, const QString &p_strOrigen) {
    namespace G = corvane::VarGlobal;
    const QString red = p_strCarpeta + QStringLiteral("/TvokRED.MDB");
    EXPECT_TRUE(QFile::copy(p_strOrigen, red));
    QFile::setPermissions(red, QFile::ReadOwner | QFile::WriteOwner);
    G::objGestorRed = std::make_shared<corvane::clsGestorRed>();
    EXPECT_TRUE(G::objGestorRed->booInicializar(p_strCarpeta + QStringLiteral("/_Usuarios")));
    G::objGestorRed->strBD_RED = red;
    EXPECT_TRUE(G::objGestorRed->booConectarAccesoCompartido());
}

}  // namespace corvane_test
