#!/usr/bin/env python3
"""Writes the barcode record formats, data/modimp/_PRN/F_PDF.TXT, from the
record descriptions below and the object definitions, so that every field
takes the counter and the length of the property it carries.

A text field is as long as its property (the file processor would cut a
longer value); the box tables have a row for every box that can reach them.
Run it after changing a record or a property it names, and commit the file:
    python3 data/tools/GenerarFPDF.py
"""

import csv
import os

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REFERENCIA = os.path.join(RAIZ, "referencia", "OBJETOS.tsv")
PROPIOS = os.path.join(RAIZ, "modimp_fuentes", "OBJETOS_PROPIOS.tsv")
SALIDA = os.path.join(RAIZ, "modimp", "_PRN", "F_PDF.TXT")

IDENTIFICACION = [("DECLARANTE", "NIF")]
DIRECCION = ["SIG", "VIA", "NUM", "LET", "ESC", "PISO", "MAN", "MUN", "PRO", "CPO", "TEL"]

# Each record: its description and its items, in record order. An item is
# (object, property) for a plain field, or ("TAB", table, rows, [(field,
# type, length), ...]) for a box table.
REGISTROS = [
    ("R000", "Datos generales de la declaración", [
        ("DECLARACION", "MODELO"),
        ("OTROS", "PDF_TIPO_PRES"), ("OTROS", "PDF_ORIGEN_PDF"), ("OTROS", "PDF_FECHA_PRESEN"),
        ("DECLARANTE", "NIF"), ("DECLARANTE", "NOM"),
        ("REPRESENTANTE", "NIF"), ("REPRESENTANTE", "NOM"),
        ("OTROS", "PDF_FECHA_INI_ACT"), ("OTROS", "PDF_CESE_FECHA"), ("OTROS", "PDF_IVA_FECHA_INI_ES"),
        ("OTROS", "PDF_LIM_A30_FECHA"), ("OTROS", "PDF_FECHA_MODIF"), ("OTROS", "PDF_FECHA_ROI"),
        ("OTROS", "PDF_PORC_PROV"), ("OTROS", "PDF_EPI_SECCION"), ("OTROS", "PDF_EPI_RESTO"),
    ]),
    ("R001", "Casillas de texto", IDENTIFICACION + [
        ("TAB", "TABLA_PARTIDAS_STR", "texto", [("PARTIDA", "NUM", 5), ("VALOR", "TXT", 60)]),
    ]),
    ("R002", "Casillas numéricas", IDENTIFICACION + [
        ("TAB", "TABLA_PARTIDAS_NUM", "numero", [("PARTIDA", "NUM", 5), ("VALOR", "TXT", 60)]),
    ]),
    ("R003", "Partícipe", IDENTIFICACION + [("PARTICIPE", p) for p in ["NIF", "NOM"] + DIRECCION + ["NACION"]] + [
        ("OTROS", "PDF_DATOS_PARTICIPE"), ("OTROS", "PDF_ESTIMACION_DIRECTA"), ("OTROS", "PDF_ESTIMACION_MODULOS"),
        ("OTROS", "PDF_ESTIMACION_SIMPLIFICADO"), ("OTROS", "PDF_ESTIMACION_AGRICULTURA"),
        ("OTROS", "PDF_PARTICIPE_CUOTA_PART"),
    ]),
    ("R004", "Socio", IDENTIFICACION + [("SOCIO", p) for p in ["NIF", "NOM"] + DIRECCION + ["NACION"]] + [
        ("OTROS", "PDF_SOCIO_CUOTA_PART"),
    ]),
    ("R005", "Actividad fuera del territorio", IDENTIFICACION + [
        ("OTROS", "PDF_AE_EPI_SECCION"), ("OTROS", "PDF_AE_EPI_RESTO"), ("ACTIVIDAD", "AE_DES"),
        ("OTROS", "PDF_FECHA_INI_ACT_ECO"), ("ACTIVIDAD", "AE_SIG"), ("ACTIVIDAD", "AE_VIA"), ("OTROS", "PDF_AE_NUM"),
    ] + [("ACTIVIDAD", "AE_" + p) for p in ["LET", "ESC", "PISO", "MAN", "MUN", "PRO", "CPO", "TEL"]]),
    ("R006", "Entidad en atribución de rentas", IDENTIFICACION + [
        ("ENTIDAD", "ENT_" + p) for p in ["NIF", "NOMBRE"] + DIRECCION] + [
        ("OTROS", "PDF_ENT_EPI_SECCION"), ("OTROS", "PDF_ENT_EPI_RESTO"),
    ]),
    ("R007", "Operaciones intracomunitarias", IDENTIFICACION + [
        ("DECLARACION", "RG_IVA_OPC_SUJ"),
        ("TAB", "TABLA_PARTIDAS_OPE", 24, [("OPE_SLIM", "TXT", 1), ("OPE_DESTINO", "TXT", 1),
                                           ("OPE_REVOCACION", "TXT", 1)]),
    ]),
    ("R008", "Cuenta bancaria", [("DECLARACION", p) for p in
                                 ["TITULAR_CTA", "NOMENT", "CODENT", "CODSUC", "DIGCON", "NUMCTA"]]),
    ("R009", "Otros datos censales", [("OTROS", p) for p in
                                      ["TIPO_PER", "SIGLAS", "VIA", "NUM", "LET", "ESC", "PISO", "MAN", "TEL", "MUN",
                                       "CPO", "PRO", "COD_PRO", "TIPO_ENT", "FECHA_CIERRE", "PAIS", "NACION"]]),
    ("R00A", "Sectores diferenciados del IVA", IDENTIFICACION + [
        ("DECLARACION", "IVA_OPC_PROR"), ("DECLARACION", "IVA_SI_PROR"),
        ("TAB", "TABLA_PARTIDAS_SEC", 9, [("PARTIDA", "NUM", 2), ("CNAE", "TXT", 4)]),
    ]),
]


def leer(ruta):
    with open(ruta, encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE))


def main():
    filas = leer(REFERENCIA) + leer(PROPIOS)
    props = {(f["OBJETO"], f["CAMPO"]): f for f in filas}

    def partidas(objeto):
        # One row per box: a property of both tables is one box, as the
        # object table defines it.
        por_partida = {}
        for f in filas:
            if f["OBJETO"] == objeto and 0 < int(f["PARTIDA"] or 0) <= 9000:
                por_partida.setdefault(int(f["PARTIDA"]), f)
        return list(por_partida.values())

    # The boxes each table can receive: the text table of form 036 keeps the
    # text and yes/no boxes of DECLARACION and OTROSDATOS but the activity
    # codes (tag "A", their own record); that of form 037 every box of
    # DECLARACION. The numeric table, the boxes of DECLARACION that are not
    # text.
    sector = lambda f: 61 <= int(f["PARTIDA"]) <= 69
    texto036 = [f for f in partidas("DECLARACION") + partidas("OTROSDATOS")
                if f["TIPO"] in ("STR", "BOO") and not sector(f)]
    filas_tabla = {
        "texto": max(len(texto036), len(partidas("DECLARACION"))),
        "numero": len([f for f in partidas("DECLARACION") if f["TIPO"] != "STR"]),
    }

    lineas = []

    def linea(fmt, contador, nombre, tipo, longitud, ciego="", define="", des="", obl="", obj="", pro=""):
        lineas.append(" %-5s| %-5s| %-28s| %-6s| %4s | %-5s| %-2s| %-45s| %-2s| %-14s| %-28s|" % (
            fmt, contador, nombre, tipo, longitud, ciego, define, des, obl, obj, pro))

    for nombre, descripcion, items in REGISTROS:
        linea(nombre, "-", "TIPO_REG", "TXT", 4, nombre, "S", descripcion, "S")
        usados = {"TIPO_REG"}
        for item in items:
            if item[0] == "TAB":
                _, tabla, n, campos = item
                n = filas_tabla.get(n, n)
                lineas.append(" %-5s| TAB  | %-28s| %4d  | %3d |" % (nombre, tabla, n, len(campos)))
                for campo, tipo, longitud in campos:
                    linea(nombre, "-", campo, tipo, longitud, des="Fila de " + tabla.lower())
                continue
            objeto, propiedad = item
            f = props[(objeto, propiedad)]
            tipo = "TXT" if f["TIPO"] == "STR" else "NUM"
            # A property name once per record: the second object's field
            # takes the object's name after it.
            campo = propiedad if propiedad not in usados else propiedad + "_" + objeto
            usados.add(campo)
            linea(nombre, f["CONTADOR"], campo, tipo, int(f["NUM"]),
                  des=f["DES_CAS"][:45], obj=objeto, pro=propiedad)
        lineas.append("")
    while lineas and not lineas[-1]:
        lineas.pop()
    with open(SALIDA, "wb") as f:
        f.write("".join(l.rstrip() + "\r\n" for l in lineas).encode("cp1252"))


if __name__ == "__main__":
    main()
