#pragma once
// A test over the staged object definitions and message table of the print
// module, loaded before each test, with the boxes recorded.

#include "files/tests/PruebasQuensora.h"

#include "objects/clsgestorObjetos.h"
#include "printing/clsGestorMensajes.h"
#include "printing/clsInterfazAlmac.h"
#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

namespace quensora_pruebas {

class DefinicionesCargadas : public ::testing::Test {
protected:
    void SetUp() override {
        almacen.strFicheroObjetos(carpetaModimp() + QStringLiteral("/_OBJ/OBJ_OBJ.TXT"));
        almacen.strFicheroPropiedades(carpetaModimp() + QStringLiteral("/_OBJ/OBJ_PRO.TXT"));
        ASSERT_TRUE(gestor.booCargarGestorObjetos(almacen));
        mensajes.strFicheroMensajes(carpetaModimp() + QStringLiteral("/_PRN/MENSAJES.TXT"));
        ASSERT_TRUE(mensajes.booCargarTabla());
    }

    testing_support::ScopedRecordingBoxes boxes;
    printing::clsInterfazAlmac almacen;
    objects::clsgestorObjetos gestor;
    printing::clsGestorMensajes mensajes;
};

}  // namespace quensora_pruebas
