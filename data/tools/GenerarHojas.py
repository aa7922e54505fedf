#!/usr/bin/env python3
"""Writes the drawings of the printed sheets of forms 036 and 037 and their
page layout lines, so that every field and the box drawn for it come from
one description.

    python3 data/tools/GenerarHojas.py

reads the object definitions (data/referencia/OBJETOS.tsv and
data/modimp_fuentes/OBJETOS_PROPIOS.tsv), writes data/formularios/NNNN.svg
for each sheet and replaces, in data/modimp/_PRN/DEF_IMP.TXT, the block
between the two marker comments below (appending it when it is missing).
Run it again after changing a sheet or an object definition and commit the
results; cv_forms_tests checks that the layout and the drawings agree.

Geometry: positions in twips from the top-left corner of the printable area
(11186 x 16118). Fields print in Courier New 8 pt, 96 twips a character; a
field at (x, y) covers x .. x + 96 * length and y .. y + 200.
"""
import csv
import os
import sys
from xml.sax.saxutils import escape

RAIZ = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ANCHO, ALTO = 11186, 16118
MARGEN = 160
CARACTER = 96
PASO = 470
ALTO_CAMPO = 200
INICIO = "* --- Hojas de los modelos 036 y 037 (generadas por data/tools/GenerarHojas.py) ---"
FIN = "* --- Fin de las hojas de los modelos 036 y 037 ---"

# Longest display text of a value by its data type (the field is this long,
# so no value is cut on paper).
LONGITUD_TIPO = {"MARCA": 1, "FECHA": 10, "IMPORTE": 16, "PORCENTAJE": 6, "EPIGRAFE": 8}
ALINEACION_TIPO = {"IMPORTE": "D", "PORCENTAJE": "D", "ENTERO": "D", "MARCA": "C"}
TIPO_CAMPO = {"IMPORTE": "I", "PORCENTAJE": "N", "ENTERO": "N"}


def leer_objetos():
    props = {}
    for nombre in ("data/referencia/OBJETOS.tsv", "data/modimp_fuentes/OBJETOS_PROPIOS.tsv"):
        ruta = os.path.join(RAIZ, nombre)
        if not os.path.exists(ruta):
            continue
        with open(ruta, encoding="utf-8") as f:
            for fila in csv.DictReader(f, delimiter="\t"):
                props[(fila["OBJETO"], fila["CAMPO"])] = fila
    return props


PROPS = leer_objetos()


class Campo:
    def __init__(self, objeto, propiedad, vital):
        p = PROPS[(objeto, propiedad)]
        self.objeto, self.propiedad, self.vital = objeto, propiedad, vital
        self.contador = int(p["CONTADOR"])
        self.partida = p["PARTIDA"].strip()
        tipo = p["TIPO_DATO"].strip()
        self.marca = tipo == "MARCA"
        self.longitud = LONGITUD_TIPO.get(tipo) or int(p["LON_SAL"] or p["NUM"])
        self.alineacion = ALINEACION_TIPO.get(tipo, "I")
        self.tipo = TIPO_CAMPO.get(tipo, "T")
        self.titulo = {"C": p["DES_CAS"].strip(), "E": p["DES_EUS"].strip() or p["DES_CAS"].strip()}


def ancho_caja(campo, minimo=900):
    return max(campo.longitud * CARACTER + 100, minimo)


def linea_campo(pagina, campo, x, y, marca_grupo):
    vital = marca_grupo or ("S" if campo.vital else "N")
    desc = f"{campo.objeto}.{campo.propiedad}"
    return (f"C@{pagina}@{y}@{x}@@{campo.contador}@@@{campo.tipo}@{campo.alineacion}@{vital}"
            f"@{campo.objeto}@{campo.propiedad}@{campo.longitud}@{desc}@N")


class Hoja:
    """One sheet: its drawing (SVG elements) and its layout lines."""

    def __init__(self, pagina, idioma, titulo, subtitulo, vital):
        self.pagina, self.idioma, self.vital = pagina, idioma, vital
        self.svg, self.lineas = [], []
        self.y = MARGEN
        self.titulo = titulo
        self.svg.append(f'<rect x="20" y="20" width="{ANCHO - 40}" height="{ALTO - 40}" '
                        f'fill="none" stroke="black" stroke-width="16"/>')
        self.texto(MARGEN, 420, titulo, 240, negrita=True)
        self.texto(MARGEN, 660, subtitulo, 150)
        self.y = 800

    def texto(self, x, y, t, tam, negrita=False, gris=False):
        peso = ' font-weight="bold"' if negrita else ""
        color = "#555555" if gris else "black"
        self.svg.append(f'<text x="{x}" y="{y}" font-family="Liberation Sans" font-size="{tam}"'
                        f'{peso} fill="{color}">{escape(t)}</text>')

    def caja(self, ident, x, y, w, h, grueso=12):
        self.svg.append(f'<rect id="{ident}" x="{x}" y="{y}" width="{w}" height="{h}" '
                        f'fill="white" stroke="black" stroke-width="{grueso}"/>')

    def seccion(self, titulo):
        self.y += 80
        self.svg.append(f'<rect x="{MARGEN}" y="{self.y}" width="{ANCHO - 2 * MARGEN}" height="260" '
                        f'fill="#d8d8d8" stroke="none"/>')
        self.texto(MARGEN + 80, self.y + 195, titulo, 150, negrita=True)
        self.y += 340

    # A text box: label above the value place. Answers its width.
    def caja_texto(self, campo, x, y, ident, con_linea, marca_grupo=None, minimo=900):
        w = ancho_caja(campo, minimo)
        etiqueta = campo.titulo[self.idioma]
        if campo.partida:
            etiqueta = campo.partida + "  " + etiqueta
        maximo = int((w - 60) / 52)
        if len(etiqueta) > maximo and ": " in etiqueta:
            # "Domicilio ...: número" keeps what tells the boxes of a block apart.
            etiqueta = (campo.partida + "  " if campo.partida else "") + etiqueta.split(": ")[-1]
        if len(etiqueta) > maximo:
            etiqueta = etiqueta[:maximo - 1] + "…"
        self.texto(x + 30, y + 140, etiqueta, 100, gris=True)
        self.caja(ident, x, y + 170, w, 290)
        if con_linea:
            self.lineas.append(linea_campo(self.pagina, campo, x + 50, y + 220, marca_grupo))
        return w

    # A mark: the value place, then its label on the right.
    def caja_marca(self, campo, x, y, ancho, ident, con_linea, marca_grupo=None):
        self.caja(ident, x, y + 20, 300, 300)
        etiqueta = campo.titulo[self.idioma]
        if campo.partida:
            etiqueta = campo.partida + "  " + etiqueta
        maximo = int((ancho - 420) / 60)
        if len(etiqueta) > maximo:
            etiqueta = etiqueta[:maximo - 1] + "…"
        self.texto(x + 400, y + 230, etiqueta, 115)
        if con_linea:
            self.lineas.append(linea_campo(self.pagina, campo, x + 102, y + 80, marca_grupo))

    def fluir(self, campos, y0, ident=lambda c: f"c{c.contador}", con_linea=True, marca_grupo=None,
              derecha=ANCHO - MARGEN, columnas=2, minimo=900):
        """Places the boxes in rows from y0; answers the y below the last row."""
        x, y = MARGEN, y0
        textos = [c for c in campos if not c.marca]
        marcas = [c for c in campos if c.marca]
        for c in textos:
            w = ancho_caja(c, minimo)
            if x + w > derecha:
                x, y = MARGEN, y + PASO
            self.caja_texto(c, x, y, ident(c), con_linea, marca_grupo, minimo)
            x += w + 30
        if textos:
            y += PASO
        ancho = (derecha - MARGEN) // columnas
        for i, c in enumerate(marcas):
            if i and i % columnas == 0:
                y += 380
            self.caja_marca(c, MARGEN + (i % columnas) * ancho, y, ancho, ident(c), con_linea, marca_grupo)
        if marcas:
            y += 380
        return y

    def bloque(self, titulo, campos):
        self.seccion(titulo)
        self.y = self.fluir(campos, self.y)

    def grupo(self, titulo, campos, filas, salto, sufijo=""):
        self.seccion(titulo)
        inicio = self.y
        for r in range(filas):
            y = inicio + r * salto
            self.texto(MARGEN, y + 10, f"{r + 1}", 120, negrita=True)
            fin = self.fluir(campos, y + 40, ident=lambda c, r=r: f"c{c.contador}_r{r}",
                             con_linea=(r == 0), marca_grupo="X", columnas=3, minimo=600)
            if fin - y > salto:
                sys.exit(f"{self.pagina}: a row of {titulo} needs {fin - y} twips, more than {salto}")
            if r + 1 < filas:
                self.svg.append(f'<line x1="{MARGEN}" y1="{y + salto - 20}" x2="{ANCHO - MARGEN}" '
                                f'y2="{y + salto - 20}" stroke="#888888" stroke-width="8"/>')
        self.y = inicio + filas * salto

    def observaciones(self, titulo, campo, lineas, largo):
        self.seccion(titulo)
        alto = lineas * 200 + 120
        self.caja("obs", MARGEN, self.y, largo * CARACTER + 160, alto)
        self.lineas.append(f"C@{self.pagina}@{self.y + 60}@{MARGEN + 80}@@{campo.contador}@@@T@I@X"
                           f"@{campo.objeto}@{campo.propiedad}@{largo}@{campo.objeto}.{campo.propiedad}@N")
        self.y += alto + 40

    def barras(self, rotulo):
        """The barcode picture of the administration copies, and the note of
        the taxpayer copies in its place."""
        # The picture of one block is 122 x 30 mm at most (6926 x 1701 twips).
        x, y, w, h = MARGEN, self.y + 40, 7900, 1960
        self.caja("barras", x, y, w, h, grueso=8)
        self.texto(x + 60, y + h - 50, rotulo, 100, gris=True)
        # The taxpayer copies' note prints in the barcode's place.
        nota = Campo("OTROS", "NO_ETIQUETA", False)
        self.svg.append(f'<rect id="c{nota.contador}" x="{x}" y="{y}" width="{w}" height="{h}" '
                        f'fill="none" stroke="none"/>')
        for prop, tipo in (("PDF_BMP_01", "B"), ("NO_ETIQUETA", "T")):
            c = Campo("OTROS", prop, False)
            largo = 1 if tipo == "B" else c.longitud
            self.lineas.append(f"C@{self.pagina}@{y + 80}@{x + 100}@@{c.contador}@@@{tipo}@I@N"
                               f"@OTROS@{prop}@{largo}@OTROS.{prop}@N")
        self.y = y + h + 40

    def cabecera(self):
        """The declarant's NIF and name, the copy and the program version."""
        fijos = [Campo("DECLARANTE", "NIF", False), Campo("DECLARANTE", "NOM", False)]
        x = MARGEN
        for c in fijos:
            x += self.caja_texto(c, x, self.y, f"c{c.contador}", True) + 60
        self.y += 600
        x = MARGEN
        version = Campo("DECLARACION", "VERSION", False)
        # The version label ("V5.0. 3 2-2005" at its longest) outgrows the
        # property's ten characters.
        version.longitud = max(version.longitud, 16)
        x += self.caja_texto(version, x, self.y, f"c{version.contador}", True) + 60
        ejemplar = Campo("OTROS", "EJEMPLAR", False)
        self.caja_texto(ejemplar, x, self.y, f"c{ejemplar.contador}", True)
        self.y += 600

    def escribir(self):
        if self.y > ALTO - MARGEN:
            sys.exit(f"{self.pagina}: the sheet needs {self.y} twips, more than {ALTO - MARGEN}")
        ruta = os.path.join(RAIZ, "data", "formularios", f"{self.pagina}.svg")
        with open(ruta, "w", encoding="utf-8", newline="\n") as f:
            f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="7.7681in" height="11.1931in" '
                    f'viewBox="0 0 {ANCHO} {ALTO}">\n')
            f.write(f"  <title>{escape(self.titulo)}</title>\n")
            f.write('  <rect x="0" y="0" width="11186" height="16118" fill="white"/>\n')
            for e in self.svg:
                f.write("  " + e + "\n")
            f.write("</svg>\n")
        desc = f"Modelo 0{self.pagina[:2]} hoja {self.pagina}"
        return [f"P@{self.pagina}@{desc}@{self.pagina}.BMP@{'S' if self.vital else 'N'}@"] + self.lineas


def campos(objeto, nombres, vital=True):
    return [Campo(objeto, n, vital) for n in nombres.split()]


def por_partidas(objeto, desde, hasta, vital=True):
    """The properties of an object whose box number lies in [desde, hasta]."""
    elegidos = []
    for (o, p), fila in PROPS.items():
        if o == objeto and fila["PARTIDA"].strip().isdigit() and desde <= int(fila["PARTIDA"]) <= hasta:
            elegidos.append((int(fila["PARTIDA"]), p))
    return [Campo(objeto, p, vital) for _, p in sorted(elegidos)]


DIRECCION = "SIG VIA NUM LET ESC PISO MAN MUN PRO CPO TEL"
T = {
    "C": {
        "modelo": "Declaración censal · Modelo {m} · Hoja {h}",
        "sub": "Ejemplar impreso por el programa de ayuda. Las casillas llevan su número y su descripción.",
        "ident": "Identificación del declarante", "rep": "Representante", "causas": "Causas de presentación",
        "renta": "Impuesto sobre la Renta y actividad", "iva": "Impuesto sobre el Valor Añadido",
        "otros": "Impuesto sobre Sociedades, retenciones, otros impuestos y no residentes",
        "censo": "Otros datos censales", "banco": "Domiciliación bancaria", "firma": "Fecha y firma",
        "socios": "Anexo 1 · Socios, miembros o partícipes", "participes": "Anexo 2 · Partícipes",
        "exp": "Anexo 3 · Registro de exportadores", "act": "Anexo 4 · Actividades fuera del territorio",
        "ent": "Anexo 4 · Entidades", "intra": "Anexo 5 · Operaciones intracomunitarias",
        "dom": "Anexo 6 · Cambio de domicilio", "obs": "Observaciones",
        "barras": "Código de barras (ejemplar para la Administración)",
    },
    "E": {
        "modelo": "Zentsu-aitorpena · {m} eredua · {h}. orria",
        "sub": "Laguntza-programak inprimatutako alea. Laukiek beren zenbakia eta azalpena dute.",
        "ident": "Aitortzailearen identifikazioa", "rep": "Ordezkaria", "causas": "Aurkezteko arrazoiak",
        "renta": "Errentaren gaineko Zerga eta jarduera", "iva": "Balio Erantsiaren gaineko Zerga",
        "otros": "Sozietateen gaineko Zerga, atxikipenak, beste zerga batzuk eta ez-egoiliarrak",
        "censo": "Beste zentsu-datu batzuk", "banco": "Banku-helbideratzea", "firma": "Data eta sinadura",
        "socios": "1. eranskina · Bazkideak, kideak edo partaideak", "participes": "2. eranskina · Partaideak",
        "exp": "3. eranskina · Esportatzaileen erregistroa", "act": "4. eranskina · Lurraldetik kanpoko jarduerak",
        "ent": "4. eranskina · Erakundeak", "intra": "5. eranskina · Erkidego barruko eragiketak",
        "dom": "6. eranskina · Helbide-aldaketa", "obs": "Oharrak",
        "barras": "Barra-kodea (Administrazioarentzako alea)",
    },
}


def hojas_036(idioma):
    t = T[idioma]
    base = 0 if idioma == "C" else 20
    res = []

    def nueva(n, vital=False):
        h = Hoja(f"36{n + base:02d}", idioma, t["modelo"].format(m="036", h=n), t["sub"], vital)
        h.cabecera()
        return h

    h = nueva(1, vital=True)
    h.barras(t["barras"])
    h.bloque(t["ident"], campos("DECLARANTE", DIRECCION + " MAIL WEB RES_ESP") )
    h.bloque(t["rep"], campos("REPRESENTANTE", "NIF NOM " + DIRECCION + " NACION TITULO"))
    h.bloque(t["causas"], por_partidas("DECLARACION", 7, 34))
    res.append(h)

    h = nueva(2)
    h.bloque(t["renta"], por_partidas("DECLARACION", 128, 150))
    res.append(h)

    h = nueva(3)
    h.bloque(t["iva"], por_partidas("DECLARACION", 61, 72) + por_partidas("DECLARACION", 151, 175))
    res.append(h)

    h = nueva(4)
    h.bloque(t["otros"], por_partidas("DECLARACION", 176, 199))
    res.append(h)

    h = nueva(5)
    h.bloque(t["censo"], por_partidas("OTROSDATOS", 800, 832) + por_partidas("DECLARACION", 269, 271))
    h.bloque(t["banco"], por_partidas("DECLARACION", 213, 218))
    h.bloque(t["firma"], campos("DECLARACION", "FIRMA_LOC FIRMA_FEC FIRMA_CAL"))
    res.append(h)

    h = nueva(6)
    h.grupo(t["socios"], campos("SOCIO", "NIF NOM CUOTA_PAR " + DIRECCION + " NACION", False), 6, 1920)
    res.append(h)

    h = nueva(7)
    h.grupo(t["participes"], [c for c in campos("PARTICIPE", "NIF NOM CUOTA_PAR " + DIRECCION + " NACION "
                                                "EJER_EFEC PFC_IRPF EDS_OPC EDS_REV EO_OPC EO_REV RS_REN "
                                                "RS_REV RAGP_REN RAGP_REV", False)], 3, 3480)
    res.append(h)

    h = nueva(8, vital=True)
    h.bloque(t["exp"], por_partidas("DECLARACION", 200, 212))
    res.append(h)

    h = nueva(9)
    h.grupo(t["act"], campos("ACTIVIDAD", "AE_EPI_PAN AE_DES AE_INIACT_FECHA AE_SIG AE_VIA AE_NUM AE_LET "
                                          "AE_ESC AE_PISO AE_MAN AE_MUN AE_PRO AE_CPO AE_TEL", False), 4, 1550)
    h.grupo(t["ent"], campos("ENTIDAD", "ENT_NIF ENT_NOMBRE ENT_EPIGRAFE ENT_SIG ENT_VIA ENT_NUM ENT_LET "
                                        "ENT_ESC ENT_PISO ENT_MAN ENT_MUN ENT_PRO ENT_CPO ENT_TEL", False), 2, 1460)
    res.append(h)

    h = nueva(10)
    h.bloque(t["intra"], por_partidas("DECLARACION", 219, 226) + por_partidas("DECLARACION", 10001, 10024))
    res.append(h)

    h = nueva(11)
    h.seccion(t["dom"])
    for desde, hasta in ((227, 237), (238, 247), (248, 258), (259, 268)):
        bloque = por_partidas("DECLARACION", desde, hasta)
        h.texto(MARGEN, h.y + 60, bloque[0].titulo[idioma].split(": ")[0], 130, negrita=True)
        h.y = h.fluir(bloque, h.y + 80)
    h.observaciones(t["obs"], Campo("DECLARACION", "OBSERVACIONES", False), 35, 100)
    res.append(h)
    return res


def hoja_037(idioma):
    t = T[idioma]
    pagina = "3701" if idioma == "C" else "3710"
    h = Hoja(pagina, idioma, t["modelo"].format(m="037", h=1), t["sub"], True)
    h.cabecera()
    h.barras(t["barras"])
    h.bloque(t["ident"], campos("DECLARANTE", DIRECCION + " RES_ESP"))
    h.bloque(t["causas"], por_partidas("DECLARACION", 7, 34))
    h.bloque(t["renta"], campos("DECLARACION", "EPI_PAN EPI_DES IRPF_RN_EDS IRPF_RN_EOBJ IVA_RG IVA_RS"))
    h.bloque(t["firma"], campos("DECLARACION", "FIRMA_LOC FIRMA_FEC"))
    return h


def main():
    bloque = [INICIO]
    for idioma in ("C", "E"):
        for h in hojas_036(idioma):
            bloque += h.escribir()
    for idioma in ("C", "E"):
        bloque += hoja_037(idioma).escribir()
    bloque.append(FIN)
    ruta = os.path.join(RAIZ, "data", "modimp", "_PRN", "DEF_IMP.TXT")
    with open(ruta, encoding="cp1252", newline="") as f:
        texto = f.read()
    lineas = texto.split("\r\n") if "\r\n" in texto else texto.split("\n")
    if lineas and lineas[-1] == "":
        lineas.pop()
    if INICIO in lineas:
        i, j = lineas.index(INICIO), lineas.index(FIN)
        lineas[i:j + 1] = bloque
    else:
        lineas += [""] + bloque
    eol = "\r\n" if "\r\n" in texto else "\n"
    with open(ruta, "w", encoding="cp1252", newline="") as f:
        f.write(eol.join(lineas) + eol)


if __name__ == "__main__":
    main()
