#!/usr/bin/env python3
"""Writes the drawings of the printed sheets of forms 036 and 037 and their
page layout lines, so that every field and the box drawn for it come from
one description.

    python3 data/tools/GenerarHojas.py

reads the object definitions (data/referencia/OBJETOS.tsv and
data/modimp_fuentes/OBJETOS_PROPIOS.tsv) and the screen tables
(data/referencia/INTERFACES_PAN.*.tsv, DEFINICIONES_PAN.*.tsv), whose
captions label the marks and questions as their screens ask them, writes data/formularios/NNNN.svg
for each sheet and replaces, in data/modimp/_PRN/DEF_IMP.TXT, the block
between the two marker comments below (appending it when it is missing).
Run it again after changing a sheet or an object definition and commit the
results; cv_forms_tests checks that the layout and the drawings agree.

Geometry: positions in twips from the top-left corner of the printable area
(11186 x 16118). Fields print in Courier New 8 pt, 96 twips a character; a
field at (x, y) covers x .. x + 96 * length and y .. y + 200. Labels are
measured with the advance widths of Liberation Sans, the drawings' font.
It also lists, at the end of the block, every print value of form 036 that
no sheet prints, with its reason, and stops when one has neither.
"""
import csv
import os
import struct
import sys
from xml.sax.saxutils import escape

RAIZ = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ANCHO, ALTO = 11186, 16118
MARGEN = 160
CARACTER = 96
PASO = 450
# The height of a row of marks (a box of 300 and its label of up to three lines).
PASO_MARCA = 340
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


def leer_tablas(prefijo):
    """The rows of a screen table of the reference database, from each of
    its files (data/referencia/PREFIJO.*.tsv)."""
    filas = []
    carpeta = os.path.join(RAIZ, "data", "referencia")
    for nombre in sorted(os.listdir(carpeta)):
        if nombre.startswith(prefijo + ".") and nombre.endswith(".tsv"):
            with open(os.path.join(carpeta, nombre), encoding="utf-8") as f:
                filas += list(csv.DictReader(f, delimiter="\t"))
    return filas


# The captions of the screens' controls: (screen, control, index) ->
# {"C": Spanish, "E": Basque}, as the screen manager shows them.
ROTULOS_PANTALLA = {(f["PANTALLA"].upper(), f["CONTROL"].lower(), int(f["INDICE"])):
                    {"C": f["DES_CAS"].replace("&", "").strip(),
                     "E": (f["DES_EUS"] or f["DES_CAS"]).replace("&", "").strip()}
                    for f in leer_tablas("DEFINICIONES_PAN")}
# The bindings of the screens: (object, property) -> [(screen, control, index)].
ENLACES = {}
for _f in leer_tablas("INTERFACES_PAN"):
    ENLACES.setdefault((_f["OBJETO"].upper(), _f["PROPIEDAD"].upper()), []).append(
        (_f["PANTALLA"].upper(), _f["CONTROL"].lower(), int(_f["INDICE"])))

# The properties each screen binds: screen -> {(object, property)}.
PROPIAS_DE = {}
for (_o, _p), _e in ENLACES.items():
    for _pantalla, _, _ in _e:
        PROPIAS_DE.setdefault(_pantalla, set()).add((_o, _p))

# Where a screen puts the question of a bound control: the caption row of
# the label in the control's row, and the caption row of the stem under
# which the screen groups that row with others, if any. A check box whose
# own caption row exists asks its own text; these are the other controls,
# as each form lays out its rows.
PREGUNTAS = {}


def filas(pantalla, control, indices, rotulo, primero, enunciado=None):
    """Rows whose controls `control`(i), for i in `indices` in turn, are
    asked by the captions `rotulo`(primero), `rotulo`(primero + 1)..."""
    for k, i in enumerate(indices):
        PREGUNTAS[(pantalla, control, i)] = ((rotulo, primero + k if isinstance(primero, int) else primero[k]), enunciado)


filas("F_RETEN", "ctlsino", range(6), "lbl", 0, ("fra", 1))
filas("F_OTR_IMP", "ctlsino", range(4), "lbl", 0, ("fra", 1))
filas("F_SOC", "ctlsino", range(5), "lbl", [0, 1, 2, 6, 7])
filas("F_SOC", "chk", range(3), "lbl", 3)
filas("F_IRPF", "ctlsino", range(4), "lbl", [3, 4, 5, 2])
filas("F_IRPF", "chk", range(3), "chk", 0, ("lbl", 0))
filas("F_IRPF", "chk", range(3, 6), "chk", 3, ("lbl", 1))
filas("F_IVA1", "ctlsino", range(6), "lbl", 4, ("fra", 2))
filas("F_IVA1", "ctlsino", range(6, 9), "lbl", 10, ("lbl", 13))
for _desde, _hasta, _enunciado in ((0, 3, 0), (3, 6, 1), (6, 8, 2), (8, 10, 3)):
    filas("F_IVA1", "chk", range(_desde, _hasta), "chk", _desde, ("lbl", _enunciado))
filas("F_IVA2", "ctlsino", range(7), "lbl", 0, ("fra", 1))
filas("F_DAT_GEN", "ctlsino", range(3), "lbl", 3)
filas("F_IMP_NO_RES", "ctlsino", range(3), "lbl", 4)
filas("F_IMP_NO_RES", "chk", range(3), "chk", 0, ("lbl", 3))
filas("F_OTR_DAT_CEN", "ctlsino", range(2), "lbl", [33, 34])
filas("F_DECLARANTE", "ctlsino", [0], "lbl", 13)
filas("F_ACT_FUERA_LISTA", "ctlsino", range(3), "lbl", 1, ("lbl", 0))
filas("F_PARTICIPE", "ctlsino", range(2), "lbl", 26)
filas("F_PARTICIPE", "txt", range(15, 23), "lbl", 18)
# Text boxes whose screen asks them in other words than their description.
filas("F_SOCIO", "txt", [13], "lbl", 16)
filas("F_PARTICIPE", "txt", [13], "lbl", 16)
filas("F_IVA2", "txt", range(2), "lbl", 7)
filas("F_EXPORT", "txt", range(14, 18), "lbl", 8)
filas("F_OP_INTR", "txt", [0], "lblfecha", [-1])
filas("F_DEC_037", "txt", range(2), "lbl", 0)
filas("F_OP_INTR", "ctlsino", range(24), "lblpais", 0)
filas("F_OP_INTR", "ctlsino", [24], "lbl", 0, ("fra", 2))
filas("F_OP_INTR", "ctlsino", [25, 26], "lbl", [2, 3], ("fra", 3))
filas("F_OP_INTR", "chk", [28], "lbldes", 0, ("lbl", 0))
filas("F_OP_INTR", "chk", [29], "lblrev", 0, ("lbl", 0))
filas("F_OP_INTR", "chk", [30], "lbldes", 0, ("lbl", 1))
filas("F_OP_INTR", "chk", [31], "lblrev", 0, ("lbl", 1))
filas("F_OP_INTR", "chk", [32, 33], "chk", 32, ("fra", 1))
filas("F_DEC_037", "ctlsino", range(8), "lbl", [6, 7, 8, 11, 12, 13, 14, 15])
for _desde, _enunciado in ((0, 3), (3, 5), (6, 9), (9, 10)):
    filas("F_DEC_037", "chk", range(_desde, _desde + 3), "chk", _desde, ("lbl", _enunciado))


# Questions that a dialog asks and writes itself, with no binding in the
# screen tables: the property -> (screen, caption control, index).
PREGUNTAS_DE_DIALOGO = {
    # The main-activity chooser asks whether the activity is carried on in the territory.
    ("DECLARACION", "MARCA_TKV"): ("F_ACT_PPAL", "lbl", 0),
}


def pregunta_en_pantalla(objeto, propiedad, modelo, pregunta):
    """The question and the stem that the screen asking for a property
    shows, each {"C": ..., "E": ...} (the stem None when the screen puts the
    question under none): the screens of the form first, and the control
    of the kind the paper prints (a yes/no question or a mark) before
    another. A copy "..._AUX" of another object's answer is asked where that
    answer is. None when no screen asks for it."""
    enlaces = list(ENLACES.get((objeto, propiedad), []))
    if not enlaces and propiedad.endswith("_AUX"):
        for (o, p), e in ENLACES.items():
            if p + "_AUX" == propiedad:
                enlaces += e
    def orden(e):
        pantalla, control, _ = e
        propia = pantalla.endswith("_037") == (modelo == "037")
        del_tipo = (control == "ctlsino") == pregunta
        return (not propia, not del_tipo)
    for pantalla, control, indice in sorted(enlaces, key=orden):
        rotulo, enunciado = PREGUNTAS.get((pantalla, control, indice), ((control, indice), None))
        texto = ROTULOS_PANTALLA.get((pantalla,) + rotulo)
        if texto:
            return texto, ROTULOS_PANTALLA[(pantalla,) + enunciado] if enunciado else None
    if (objeto, propiedad) in PREGUNTAS_DE_DIALOGO:
        return ROTULOS_PANTALLA[PREGUNTAS_DE_DIALOGO[(objeto, propiedad)]], None
    return None

def rotulo_de_caja(objeto, propiedad):
    """The caption that a screen shows beside the text box of a property,
    where the table of questions names it: on the form's own screens where
    they ask it, else on the other form's; None elsewhere."""
    enlaces = ENLACES.get((objeto, propiedad), [])
    propios = [e for e in enlaces if e[0].endswith("_037") == (Campo.modelo == "037")]
    for pantalla, control, indice in propios or enlaces:
        if (pantalla, control, indice) in PREGUNTAS:
            return ROTULOS_PANTALLA.get((pantalla,) + PREGUNTAS[(pantalla, control, indice)][0])
    return None


def rotulo(pantalla, control, indice=-1):
    """A caption of a screen, {"C": ..., "E": ...}."""
    return ROTULOS_PANTALLA[(pantalla, control.lower(), indice)]


FUENTES = "/usr/share/fonts/truetype/liberation2"


class Fuente:
    """Advance widths of a TrueType font, so that a label is measured as it
    is drawn (Liberation Sans, the drawings' font)."""

    def __init__(self, ruta):
        with open(ruta, "rb") as f:
            datos = f.read()
        tablas = {}
        for i in range(struct.unpack(">H", datos[4:6])[0]):
            etiqueta, _, inicio, _ = struct.unpack(">4sIII", datos[12 + 16 * i:28 + 16 * i])
            tablas[etiqueta.decode()] = inicio
        self.em = struct.unpack(">H", datos[tablas["head"] + 18:tablas["head"] + 20])[0]
        metricas = struct.unpack(">H", datos[tablas["hhea"] + 34:tablas["hhea"] + 36])[0]
        hmtx = tablas["hmtx"]
        self.avances = [struct.unpack(">H", datos[hmtx + 4 * i:hmtx + 4 * i + 2])[0] for i in range(metricas)]
        self.glifos = self._cmap(datos, tablas["cmap"])

    @staticmethod
    def _cmap(datos, cmap):
        """The Unicode BMP subtable (format 4): character -> glyph."""
        for i in range(struct.unpack(">H", datos[cmap + 2:cmap + 4])[0]):
            plataforma, codificacion, desp = struct.unpack(">HHI", datos[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
            t = cmap + desp
            if (plataforma, codificacion) in ((3, 1), (0, 3)) and struct.unpack(">H", datos[t:t + 2])[0] == 4:
                n = struct.unpack(">H", datos[t + 6:t + 8])[0] // 2
                fin = struct.unpack(f">{n}H", datos[t + 14:t + 14 + 2 * n])
                ini = struct.unpack(f">{n}H", datos[t + 16 + 2 * n:t + 16 + 4 * n])
                delta = struct.unpack(f">{n}h", datos[t + 16 + 4 * n:t + 16 + 6 * n])
                pos = t + 16 + 6 * n
                rango = struct.unpack(f">{n}H", datos[pos:pos + 2 * n])
                glifos = {}
                for k in range(n):
                    for c in range(ini[k], fin[k] + 1):
                        if c == 0xFFFF:
                            continue
                        if rango[k] == 0:
                            g = (c + delta[k]) & 0xFFFF
                        else:
                            a = pos + 2 * k + rango[k] + 2 * (c - ini[k])
                            g = struct.unpack(">H", datos[a:a + 2])[0]
                            g = (g + delta[k]) & 0xFFFF if g else 0
                        glifos[c] = g
                return glifos
        sys.exit("no Unicode character map in the font")

    def ancho(self, texto, tam):
        g = [self.glifos.get(ord(c), 0) for c in texto]
        return sum(self.avances[min(x, len(self.avances) - 1)] for x in g) * tam / self.em


LETRA = {False: Fuente(os.path.join(FUENTES, "LiberationSans-Regular.ttf")),
         True: Fuente(os.path.join(FUENTES, "LiberationSans-Bold.ttf"))}


def ancho_texto(texto, tam, negrita=False):
    """Width in twips of a text of the drawings; 2 % more than the font's
    advances, for the renderer's rounding."""
    return LETRA[negrita].ancho(texto, tam) * 1.02


# Shorter captions of the narrow address boxes, as the paper forms word
# them, for the labels that the box's width cannot hold in full.
CORTOS = {
    "SIG": ("Siglas", "Siglak"), "MAN": ("Puerta", "Atea"), "CPO": ("C. postal", "P. kodea"),
    "ESC": ("Esc.", "Esk."), "PISO": ("Piso", "Solairua"), "NUM": ("Número", "Zenbakia"),
    "LET": ("Letra", "Letra"), "TEL": ("Teléfono", "Telefonoa"),
}
# The answers of a yes/no question, by language.
SI_NO = {"C": ("SI", "NO"), "E": ("BAI", "EZ")}
TAM_ETIQUETA = 100
TAM_MARCA = 105


# The fields that a sheet prints whatever the declaration holds: the
# declarant's NIF and name, the program version and the copy at the head of
# every sheet, the barcode and the taxpayer's note in its place, and the NIF
# again beside the kind of entity. They tell nothing of what the declarant
# answered, so they are not vital; every other field carries an answer (a
# yes/no question's two places included) and is, so that a sheet prints
# exactly when one of its answers has a value.
FIJOS = {("DECLARANTE", "NIF"), ("DECLARANTE", "NOM"), ("DECLARACION", "VERSION"), ("OTROS", "EJEMPLAR"),
         ("OTROS", "PDF_BMP_01"), ("OTROS", "NO_ETIQUETA"), ("DECLARANTE", "NIF_ENT")}


class Campo:
    # The form whose sheets are being written: a property asked on both
    # forms' screens is labelled as the form's own screen asks it.
    modelo = "036"

    def __init__(self, objeto, propiedad, marca=None, titulo=None):
        p = PROPS[(objeto, propiedad)]
        self.objeto, self.propiedad = objeto, propiedad
        self.vital = (objeto, propiedad) not in FIJOS
        self.contador = int(p["CONTADOR"])
        self.partida = p["PARTIDA"].strip()
        tipo = p["TIPO_DATO"].strip()
        self.marca = tipo == "MARCA" if marca is None else marca
        # A yes/no question prints "X" in one of its two companions.
        self.pregunta = p["TAG"].strip() == "SI_NO"
        self.longitud = (1 if self.marca else LONGITUD_TIPO.get(tipo)) or int(p["LON_SAL"] or p["NUM"])
        self.alineacion = "C" if self.marca else ALINEACION_TIPO.get(tipo, "I")
        self.tipo = TIPO_CAMPO.get(tipo, "T")
        self.titulo = titulo or {"C": p["DES_CAS"].strip(), "E": p["DES_EUS"].strip() or p["DES_CAS"].strip()}
        # A mark or a question is labelled beside its box with what the
        # screen asks; one that no screen shows keeps its description.
        self.enunciado = None
        if self.marca and not titulo:
            en_pantalla = pregunta_en_pantalla(objeto, propiedad, Campo.modelo, self.pregunta)
            if en_pantalla:
                self.titulo, self.enunciado = en_pantalla
        elif not titulo:
            # A text box is named as its screen names it where the table of
            # questions says which caption that is.
            rotulo = rotulo_de_caja(objeto, propiedad)
            if rotulo:
                self.titulo = rotulo

    def companeras(self):
        return [Campo(self.objeto, self.propiedad + s) for s in ("_SI", "_NO")]

    def etiquetas(self, idioma):
        """The label of the box, longest first, then shorter ones that
        still name it."""
        prefijo = self.partida + "  " if self.partida else ""
        titulo = self.titulo[idioma]
        r = [prefijo + titulo]
        if ": " in titulo:
            # "Domicilio ...: número" keeps what tells the boxes of a block apart.
            r.append(prefijo + titulo.split(": ")[-1])
        corto = CORTOS.get(self.propiedad.split("_")[-1])
        if corto:
            r.append(prefijo + corto[0 if idioma == "C" else 1])
        return r


def etiqueta_que_cabe(campo, idioma, ancho):
    for e in campo.etiquetas(idioma):
        if ancho_texto(e, TAM_ETIQUETA) <= ancho:
            return e
    return None


def ancho_caja(campo, minimo=900):
    """The box holds the field's longest value and, in both languages, a
    label that names it."""
    w = max(campo.longitud * CARACTER + 100, minimo)
    while any(etiqueta_que_cabe(campo, i, w - 60) is None for i in ("C", "E")):
        w += 100
    return w


def partir(texto, tam, ancho, lineas=2):
    """Cuts a text at blanks into at most `lineas` lines of `ancho` twips;
    None when it does not fit."""
    r, linea = [], ""
    for palabra in texto.split(" "):
        prueba = (linea + " " + palabra).strip()
        if ancho_texto(prueba, tam) <= ancho:
            linea = prueba
            continue
        if not linea:
            return None
        r.append(linea)
        linea = palabra
    r.append(linea)
    if len(r) > lineas or any(ancho_texto(l, tam) > ancho for l in r):
        return None
    return r


def rotulo_que_cabe(texto, ancho):
    """The lines of a mark's label: one or two of the labels' own type,
    never smaller; None when two do not hold it."""
    return partir(texto, TAM_MARCA, ancho)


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

    def texto(self, x, y, t, tam, negrita=False, gris=False, ident=None):
        peso = ' font-weight="bold"' if negrita else ""
        color = "#555555" if gris else "black"
        nombre = f' id="{ident}"' if ident else ""
        self.svg.append(f'<text{nombre} x="{x}" y="{y}" font-family="Liberation Sans" font-size="{tam}"'
                        f'{peso} fill="{color}">{escape(t)}</text>')

    def caja(self, ident, x, y, w, h, grueso=12):
        self.svg.append(f'<rect id="{ident}" x="{x}" y="{y}" width="{w}" height="{h}" '
                        f'fill="white" stroke="black" stroke-width="{grueso}"/>')

    def seccion(self, titulo):
        self.y += 60
        self.svg.append(f'<rect x="{MARGEN}" y="{self.y}" width="{ANCHO - 2 * MARGEN}" height="220" '
                        f'fill="#d8d8d8" stroke="none"/>')
        self.texto(MARGEN + 80, self.y + 165, titulo, 150, negrita=True)
        self.y += 280

    def encabezado(self, textos, x, y, ancho):
        """A bold heading over the boxes of a group ({"C": ..., "E": ...}),
        in one or two lines from y; answers the y below it, the same in
        both languages, so that both sheets place their fields alike."""
        lineas = {i: partir(textos[i], TAM_MARCA, ancho) for i in ("C", "E")}
        for i, l in lineas.items():
            if l is None:
                sys.exit(f"{self.pagina}: the heading '{textos[i]}' needs more than two lines")
        for n, l in enumerate(lineas[self.idioma]):
            self.texto(x, y + 110 + n * 125, l, TAM_MARCA, negrita=True)
        return y + 25 + 125 * max(len(l) for l in lineas.values())

    def regla(self, izquierda, derecha, y):
        """The visible end of a group: a rule across the block at y, with
        room around it; answers the y below it."""
        self.svg.append(f'<line x1="{izquierda}" y1="{y + 30}" x2="{derecha}" y2="{y + 30}" '
                        f'stroke="#888888" stroke-width="8"/>')
        return y + 60

    def rotulo(self, x, y, ancho, texto, ident):
        """A label beside a mark, from (x, y) down: one or two lines."""
        lineas = rotulo_que_cabe(texto, ancho)
        if lineas is None:
            sys.exit(f"{self.pagina}: the label '{texto}' needs more than two lines of {ancho} twips")
        paso = round(TAM_MARCA * 1.2)
        primera = y + 230 if len(lineas) == 1 else y + 150
        for i, l in enumerate(lineas):
            self.texto(x, primera + i * paso, l, TAM_MARCA, ident=f"{ident}_{i}" if i else ident)

    # A text box: label above the value place. Answers its width.
    def caja_texto(self, campo, x, y, ident, con_linea, marca_grupo=None, minimo=900):
        w = ancho_caja(campo, minimo)
        etiqueta = etiqueta_que_cabe(campo, self.idioma, w - 60)
        self.texto(x + 30, y + 140, etiqueta, TAM_ETIQUETA, gris=True, ident="e" + ident)
        self.caja(ident, x, y + 170, w, 290)
        if con_linea:
            self.lineas.append(linea_campo(self.pagina, campo, x + 50, y + 220, marca_grupo))
        return w

    @staticmethod
    def ancho_rotulo(campo, ancho):
        """The room that a mark's label has in a column of `ancho` twips."""
        return ancho - 1400 if campo.pregunta else ancho - 460

    # A mark: the value place, then its label on the right.
    def caja_marca(self, campo, x, y, ancho, ident, con_linea, marca_grupo=None):
        self.caja(ident, x, y + 20, 300, 300)
        self.rotulo(x + 400, y, ancho - 460, campo.etiquetas(self.idioma)[0], "e" + ident)
        if con_linea:
            self.lineas.append(linea_campo(self.pagina, campo, x + 102, y + 80, marca_grupo))

    # A yes/no question: a place for its yes answer and one for its no
    # answer, each with its word, then the question on the right.
    def caja_pregunta(self, campo, x, y, ancho, ident, con_linea, marca_grupo=None):
        sufijo = ident[len(f"c{campo.contador}"):]
        cx = x
        for companera, palabra in zip(campo.companeras(), SI_NO[self.idioma]):
            cid = f"c{companera.contador}{sufijo}"
            self.caja(cid, cx, y + 20, 300, 300)
            self.texto(cx + 340, y + 230, palabra, TAM_MARCA, negrita=True, ident="e" + cid)
            if con_linea:
                self.lineas.append(linea_campo(self.pagina, companera, cx + 102, y + 80, marca_grupo))
            cx += 640
        self.rotulo(cx + 60, y, x + ancho - cx - 120, campo.etiquetas(self.idioma)[0], "e" + ident)

    def fluir(self, campos, y0, ident=lambda c: f"c{c.contador}", con_linea=True, marca_grupo=None,
              derecha=ANCHO - MARGEN, columnas=2, minimo=900, izquierda=MARGEN):
        """Places the boxes in rows from y0; answers the y below the last row."""
        x, y = izquierda, y0
        textos = [c for c in campos if not c.marca]
        marcas = [c for c in campos if c.marca]
        for c in textos:
            w = ancho_caja(c, minimo)
            if x + w > derecha:
                x, y = izquierda, y + PASO
            self.caja_texto(c, x, y, ident(c), con_linea, marca_grupo, minimo)
            x += w + 30
        if textos:
            y += PASO
        columna, enunciado, en_fila = 0, None, columnas
        for c in marcas:
            # A yes/no question needs the room of its two answer places:
            # in a block of more columns, its rows hold two.
            por_fila = min(columnas, 2) if c.pregunta else columnas
            ancho = (derecha - izquierda) // por_fila
            # A mark whose label its column does not hold in two lines, in
            # either language, takes the whole row.
            cabe = all(rotulo_que_cabe(c.etiquetas(i)[0], self.ancho_rotulo(c, ancho)) for i in ("C", "E"))
            ocupa = 1 if cabe else por_fila
            propio = c.enunciado[self.idioma] if c.enunciado else None
            if columna and (propio != enunciado or por_fila != en_fila or columna + ocupa > por_fila):
                y, columna = y + PASO_MARCA, 0
            en_fila = por_fila
            if enunciado and not propio:
                # The group ends where its screen's group ends: a question
                # of none follows a rule, not its heading.
                y = self.regla(izquierda, derecha, y)
            if propio and propio != enunciado:
                # The stem under which the screen asks these questions heads them.
                y = self.encabezado(c.enunciado, izquierda, y, derecha - izquierda)
            enunciado = propio
            poner = self.caja_pregunta if c.pregunta else self.caja_marca
            poner(c, izquierda + columna * ancho, y, ancho * ocupa, ident(c), con_linea, marca_grupo)
            columna += ocupa
            if columna >= por_fila:
                y, columna = y + PASO_MARCA, 0
        if columna:
            y += PASO_MARCA
        return y

    def de_pantalla(self, pantalla, campos_):
        """The boxes of one screen among those of others in a section: under
        the screen's title, ended by a rule, so that none reads as asked
        with the boxes around them. A stem of the screen's own that follows
        at once stands clear of it, not as its second line."""
        self.y = self.encabezado(rotulo(pantalla, pantalla), MARGEN, self.y, ANCHO - 2 * MARGEN) + 60
        self.y = self.regla(MARGEN, ANCHO - MARGEN, self.fluir(campos_, self.y))

    def bloque(self, titulo, campos, columnas=2):
        self.seccion(titulo)
        self.y = self.fluir(campos, self.y, columnas=columnas)

    def tabla(self, nombres, cabeceras, celdas):
        """Boxes that their screen lays out as a table, printed as it: a
        row for each row of the screen, named by the screen's caption of
        the row (`nombres`), and a column for each of its columns, headed
        by the screen's heading (`cabeceras`); each cell a text box, a mark
        or a yes/no question (or None), its box number above it."""
        ancho_celda = []
        for k, cabecera in enumerate(cabeceras):
            w = max(ancho_texto(cabecera[i], TAM_MARCA, negrita=True) for i in ("C", "E")) + 100
            for fila in celdas:
                c = fila[k]
                if c is not None:
                    # A question's two places with their words, a mark's box, a text box.
                    w = max(w, 1300 if c.pregunta else 400 if c.marca else c.longitud * CARACTER + 160)
            ancho_celda.append(round(w / 10) * 10)
        # The rows' names in a column as wide as the longest needs (two
        # lines at most), the cells beside it.
        libre = ANCHO - 2 * MARGEN - sum(ancho_celda) - 60 * len(ancho_celda)
        ancho_nombre = min(libre, max(ancho_texto(n[i], TAM_MARCA) for n in nombres for i in ("C", "E")) + 60)
        x_celdas = [MARGEN + ancho_nombre + 60 + sum(ancho_celda[:k]) + 60 * k for k in range(len(ancho_celda))]
        y = self.y + 60
        for x, cabecera in zip(x_celdas, cabeceras):
            self.texto(x, y + 110, cabecera[self.idioma], TAM_MARCA, negrita=True)
        y += 130
        for nombre, fila in zip(nombres, celdas):
            lineas = partir(nombre[self.idioma], TAM_MARCA, ancho_nombre)
            if lineas is None:
                sys.exit(f"{self.pagina}: the row '{nombre[self.idioma]}' needs more than two lines")
            primera = y + 350 if len(lineas) == 1 else y + 290
            for n, l in enumerate(lineas):
                self.texto(MARGEN, primera + n * 126, l, TAM_MARCA)
            for x, c in zip(x_celdas, fila):
                if c is None:
                    continue
                ident = f"c{c.contador}"
                self.texto(x + 30, y + 140, c.partida, TAM_ETIQUETA, gris=True, ident="e" + ident)
                if c.pregunta:
                    cx = x
                    for companera, palabra in zip(c.companeras(), SI_NO[self.idioma]):
                        cid = f"c{companera.contador}"
                        self.caja(cid, cx, y + 170, 300, 300)
                        self.texto(cx + 340, y + 380, palabra, TAM_MARCA, negrita=True)
                        self.lineas.append(linea_campo(self.pagina, companera, cx + 102, y + 230, None))
                        cx += 640
                elif c.marca:
                    self.caja(ident, x, y + 170, 300, 300)
                    self.lineas.append(linea_campo(self.pagina, c, x + 102, y + 230, None))
                else:
                    self.caja(ident, x, y + 170, c.longitud * CARACTER + 100, 290)
                    self.lineas.append(linea_campo(self.pagina, c, x + 50, y + 220, None))
            y += PASO
        self.y = y

    def grupo(self, titulo, campos, filas, salto, sufijo=""):
        self.seccion(titulo)
        inicio = self.y
        for r in range(filas):
            y = inicio + r * salto
            # The row's number stands in a column of its own, beside its
            # first boxes, so that the rows follow each other closely.
            self.texto(MARGEN, y + 360, f"{r + 1}", 120, negrita=True)
            fin = self.fluir(campos, y, ident=lambda c, r=r: f"c{c.contador}_r{r}", con_linea=(r == 0),
                             marca_grupo="X", columnas=3, minimo=600, izquierda=MARGEN + 180)
            # The last box ends 10 twips above `fin`, clear of the line
            # between two rows.
            if fin - y > salto - 20:
                sys.exit(f"{self.pagina}: a row of {titulo} needs {fin - y + 20} twips, more than {salto}")
            if r + 1 < filas:
                self.svg.append(f'<line x1="{MARGEN}" y1="{y + salto - 20}" x2="{ANCHO - MARGEN}" '
                                f'y2="{y + salto - 20}" stroke="#888888" stroke-width="8"/>')
        self.y = inicio + filas * salto

    def estados_miembros(self, limites):
        """The member states of the intra-community annex as the annex's
        screen shows them: three columns of eight rows, row n the state n
        of the screen (its limit answer G_PAIS_nn and its destination and
        revocation marks), each column headed by the screen's headings and
        its box numbers, 150 and 151 over the yes and the no of the limit,
        152 over the destination and 153 over the revocation."""
        pantalla = "F_OP_INTR"
        cabeceras = [ROTULOS_PANTALLA[(pantalla, c, 0)][self.idioma] for c in ("lbllimite", "lbldes", "lblrev")]
        si, no = SI_NO[self.idioma]
        columnas, filas_ = 3, (len(limites) + 2) // 3
        ancho = (ANCHO - 2 * MARGEN) // columnas
        nombres = max(ancho_texto(c.titulo[i], TAM_MARCA) for c in limites for i in ("C", "E"))
        # The places of a row: limit yes and no, destination, revocation;
        # each heading clear of the next, so that none reads as one with it.
        limite = max(ancho_texto(ROTULOS_PANTALLA[(pantalla, "lbllimite", 0)][i], TAM_MARCA, True) for i in ("C", "E"))
        destino = max(ancho_texto(ROTULOS_PANTALLA[(pantalla, "lbldes", 0)][i], TAM_MARCA, True) for i in ("C", "E"))
        lugares = [nombres + 140, nombres + 540]
        lugares.append(max(lugares[0] + 900, lugares[0] + limite + 150))
        lugares.append(max(lugares[2] + 500, lugares[2] + destino + 150))
        if lugares[-1] + 300 + 100 > ancho:
            sys.exit(f"{self.pagina}: the member states' rows need more than {ancho} twips")
        y0 = self.y + 60
        for k in range(columnas):
            x = MARGEN + k * ancho
            self.texto(x + lugares[0], y0 + 100, cabeceras[0], TAM_MARCA, negrita=True)
            for n, cabecera in ((2, cabeceras[1]), (3, cabeceras[2])):
                self.texto(x + lugares[n], y0 + 100, cabecera, TAM_MARCA, negrita=True)
            for n, (numero, palabra) in enumerate((("150", si), ("151", no), ("152", ""), ("153", ""))):
                self.texto(x + lugares[n], y0 + 225, numero, TAM_MARCA, gris=True)
                if palabra:
                    self.texto(x + lugares[n], y0 + 350, palabra, TAM_MARCA, negrita=True)
        y1 = y0 + 400
        for i, c in enumerate(limites):
            x, y = MARGEN + (i // filas_) * ancho, y1 + (i % filas_) * PASO_MARCA
            si_c, no_c = c.companeras()
            marcas = [si_c, no_c] + campos("DECLARACION", f"{c.propiedad}_DES {c.propiedad}_REV")
            self.texto(x, y + 230, c.titulo[self.idioma], TAM_MARCA, ident=f"e{c.contador}")
            for lugar, m in zip(lugares, marcas):
                self.caja(f"c{m.contador}", x + lugar, y + 20, 300, 300)
                self.lineas.append(linea_campo(self.pagina, m, x + lugar + 102, y + 80, None))
        self.y = y1 + filas_ * PASO_MARCA

    def observaciones(self, titulo, campo, lineas, largo):
        self.seccion(titulo)
        alto = lineas * 200 + 120
        self.caja("obs", MARGEN, self.y, largo * CARACTER + 160, alto)
        self.lineas.append(f"C@{self.pagina}@{self.y + 60}@{MARGEN + 80}@@{campo.contador}@@@T@I@X"
                           f"@{campo.objeto}@{campo.propiedad}@{largo}@{campo.objeto}.{campo.propiedad}@N")
        self.y += alto + 40

    def barras(self, rotulo):
        """The barcode picture of the administration copies, and the note of
        the taxpayer copies in its place; the program version beside it."""
        # The picture of one block is 122 x 30 mm at most (6926 x 1701 twips).
        x, y, w, h = MARGEN, self.y + 40, 7900, 1860
        self.caja("barras", x, y, w, h, grueso=8)
        # Named beside it, under the version, where no picture can run.
        self.texto(x + w + 90, y + h - 50, rotulo, 100, gris=True)
        # The taxpayer copies' note prints in the barcode's place.
        nota = Campo("OTROS", "NO_ETIQUETA")
        self.svg.append(f'<rect id="c{nota.contador}" x="{x}" y="{y}" width="{w}" height="{h}" '
                        f'fill="none" stroke="none"/>')
        for prop, tipo in (("PDF_BMP_01", "B"), ("NO_ETIQUETA", "T")):
            c = Campo("OTROS", prop)
            largo = 1 if tipo == "B" else c.longitud
            self.lineas.append(f"C@{self.pagina}@{y + 80}@{x + 100}@@{c.contador}@@@{tipo}@I@{'S' if c.vital else 'N'}"
                               f"@OTROS@{prop}@{largo}@OTROS.{prop}@N")
        self.version(x + w + 60, self.y)
        self.y = y + h + 40

    def cabecera(self, con_barras=False):
        """The declarant's NIF and name and the copy; the program version
        on a line of its own, or, on a sheet with the barcode, beside it."""
        fijos = [Campo("DECLARANTE", "NIF"), Campo("DECLARANTE", "NOM"), Campo("OTROS", "EJEMPLAR")]
        x = MARGEN
        for c in fijos:
            x += self.caja_texto(c, x, self.y, f"c{c.contador}", True) + 30
        if x - 30 > ANCHO - MARGEN:
            sys.exit(f"{self.pagina}: the head of the sheet needs {x - 30} twips")
        self.y += PASO
        if not con_barras:
            self.version(MARGEN, self.y)
            self.y += PASO

    def version(self, x, y):
        version = Campo("DECLARACION", "VERSION")
        # The version label ("V5.0. 3 2-2005" at its longest) outgrows the
        # property's ten characters.
        version.longitud = max(version.longitud, 16)
        self.caja_texto(version, x, y, f"c{version.contador}", True)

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


def campos(objeto, nombres):
    return [Campo(objeto, n) for n in nombres.split()]


def por_partidas(objeto, desde, hasta):
    """The properties of an object whose box number lies in [desde, hasta]."""
    elegidos = []
    for (o, p), fila in PROPS.items():
        if o == objeto and fila["PARTIDA"].strip().isdigit() and desde <= int(fila["PARTIDA"]) <= hasta:
            elegidos.append((int(fila["PARTIDA"]), p))
    return [Campo(objeto, p) for _, p in sorted(elegidos)]


DIRECCION = "SIG VIA NUM LET ESC PISO MAN MUN PRO CPO TEL"
RESTO_DIRECCION = "NUM LET ESC PISO MAN MUN PRO CPO TEL"


def domicilio(objeto, sig, via, domi):
    """The composed address that the print module makes of a street type
    and a street name, in one box that keeps both box numbers."""
    c = Campo(objeto, domi)
    c.partida = "/".join(p for p in (Campo(objeto, sig).partida, Campo(objeto, via).partida) if p)
    return c


def sin_calle(campos_, *pares):
    """Replaces the street type and name of a list by the composed address."""
    r = []
    for c in campos_:
        for sig, via, domi in pares:
            if c.propiedad == sig:
                r.append(domicilio(c.objeto, sig, via, domi))
        if not any(c.propiedad in (sig, via) for sig, via, _ in pares):
            r.append(c)
    return r


def descripcion_tras_dos_puntos(campo):
    """What a description says after its ": " (what part of a block a box
    holds), with a capital, in both languages."""
    return {i: (lambda d: d[:1].upper() + d[1:])(campo.titulo[i].split(": ")[-1]) for i in ("C", "E")}


def sin_prefijo(campo):
    """A box of a block whose heading says whose it is, labelled with the
    part it holds."""
    if ": " in campo.titulo["C"]:
        campo.titulo = descripcion_tras_dos_puntos(campo)
    return campo


def titulo_de_marco(marco, campos_):
    """The heading of a screen's frame over its boxes, with whose they are
    where the boxes' descriptions say it ("Domicilio (persona física): ...")."""
    r = {}
    for i in ("C", "E"):
        quien = {c.titulo[i].split(": ")[0].partition("(")[2].rstrip(")") for c in campos_ if ": " in c.titulo[i]}
        r[i] = marco[i] + (f" ({quien.pop()})" if len(quien) == 1 else "")
    return r


def marcas(objeto, nombres):
    """Text properties that hold "X" or nothing, printed as marks."""
    return [Campo(objeto, n, marca=True) for n in nombres.split()]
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
        "anexos": "Anexos que se acompañan", "entidad": "Entidad en régimen de atribución de rentas",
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
        "anexos": "Erantsitako eranskinak", "entidad": "Errenta-egozpeneko araubideko erakundea",
        "barras": "Barra-kodea (Administrazioarentzako alea)",
    },
}


def firma():
    """The signature's place and date: FIRMA_FEC begins with the place, so
    the place is read there, once, under a label that names both."""
    return Campo("DECLARACION", "FIRMA_FEC",
                 titulo={"C": "Lugar y fecha de la firma", "E": "Sinaduraren lekua eta data"})


def causas():
    """The causes of the declaration, the cause of cessation with its short
    form beside it."""
    r = por_partidas("DECLARACION", 7, 34)
    i = next(n for n, c in enumerate(r) if c.propiedad == "CESE_CAUSA")
    return r[:i + 1] + [Campo("DECLARACION", "CESE_CAUSA_CORTA")] + r[i + 1:]


def hojas_036(idioma):
    t = T[idioma]
    base = 0 if idioma == "C" else 20
    res = []

    def nueva(n, vital=False):
        h = Hoja(f"36{n + base:02d}", idioma, t["modelo"].format(m="036", h=n), t["sub"], vital)
        h.cabecera(con_barras=n == 1)
        return h

    h = nueva(1, vital=True)
    h.barras(t["barras"])
    h.bloque(t["ident"], [domicilio("DECLARANTE", "SIG", "VIA", "DOMI")]
             + campos("DECLARANTE", RESTO_DIRECCION + " MAIL WEB RES_ESP"))
    h.bloque(t["rep"], campos("REPRESENTANTE", "NIF NOM") + [domicilio("REPRESENTANTE", "SIG", "VIA", "DOMI")]
             + campos("REPRESENTANTE", RESTO_DIRECCION + " NACION TITULO"))
    h.bloque(t["causas"], causas())
    h.bloque(t["anexos"], marcas("DECLARACION", "ANEXO_1 ANEXO_2 ANEXO_3 ANEXO_4 ANEXO_5 ANEXO_6"),
             columnas=3)
    res.append(h)

    h = nueva(2)
    # The closing day and month beside the closing date they come from.
    renta = por_partidas("DECLARACION", 128, 150)
    i = next(n for n, c in enumerate(renta) if c.propiedad == "FECHA_CIERRE")
    generales = [c for c in renta if (c.objeto, c.propiedad) in PROPIAS_DE["F_DAT_GEN"]]
    h.bloque(t["renta"], [c for c in renta[:i] if c not in generales])
    h.de_pantalla("F_DAT_GEN", generales[:1] + [Campo("OTROS", "DIAMES_CIERRE")] + generales[1:])
    h.y = h.fluir([c for c in renta[i:] if c not in generales], h.y)
    res.append(h)

    h = nueva(3)
    h.seccion(t["iva"])
    # The activity codes of the differentiated sectors, a row a sector as
    # their screen's frame shows them, a column an activity.
    h.y = h.encabezado(rotulo("F_IVA1", "fra", 3), MARGEN, h.y, ANCHO - 2 * MARGEN)
    sectores = [[Campo("DECLARACION", f"IVA_{s}_COD{k}") for k in (1, 2, 3)] for s in ("SI", "SII", "SIII")]
    h.tabla([rotulo("F_IVA1", "lbl", 10 + n) for n in range(3)],
            [descripcion_tras_dos_puntos(c) for c in sectores[0]], sectores)
    # The situation's figures after its questions, as their screen asks them.
    iva = por_partidas("DECLARACION", 70, 72) + por_partidas("DECLARACION", 151, 175)
    h.y = h.fluir([c for c in iva if c.marca], h.y)
    # The questions' heading ends with them: the figures are not asked under it.
    h.y = h.regla(MARGEN, ANCHO - MARGEN, h.y)
    h.y = h.fluir([c for c in iva if not c.marca], h.y)
    res.append(h)

    h = nueva(4)
    otros = por_partidas("DECLARACION", 176, 199)
    h.seccion(t["otros"])
    h.de_pantalla("F_SOC", [c for c in otros if (c.objeto, c.propiedad) in PROPIAS_DE["F_SOC"]])
    h.y = h.fluir([c for c in otros if (c.objeto, c.propiedad) not in PROPIAS_DE["F_SOC"] | PROPIAS_DE["F_IMP_NO_RES"]], h.y)
    h.de_pantalla("F_IMP_NO_RES", [c for c in otros if (c.objeto, c.propiedad) in PROPIAS_DE["F_IMP_NO_RES"]])
    res.append(h)

    h = nueva(5)
    h.seccion(t["censo"])
    # Each address under the frame its screen shows it in, which says
    # whose it is; its boxes then need only say which part they hold.
    censo = sin_calle(por_partidas("OTROSDATOS", 800, 832), ("PFTE_SIG", "PFTE_VIA", "PFTE_DOMI"),
                      ("PJTE_SIG", "PJTE_VIA", "PJTE_DOMI")) + por_partidas("DECLARACION", 269, 271)
    for marco, prefijos in ((0, ("PFTE_", "PF_")), (1, ("PJTE_", "DOM_SOC_")), (2, ("PJEX_", "PJEX_"))):
        caja = [c for c in censo if c.propiedad.startswith(prefijos)]
        h.y = h.encabezado(titulo_de_marco(rotulo("F_OTR_DAT_CEN", "fra", marco), caja),
                           MARGEN, h.y, ANCHO - 2 * MARGEN)
        h.y = h.fluir([sin_prefijo(c) for c in caja], h.y)
    h.bloque(t["banco"], por_partidas("DECLARACION", 213, 218))
    h.bloque(t["firma"], [firma()] + campos("DECLARACION", "FIRMA_CAL"))
    res.append(h)

    h = nueva(6)
    h.grupo(t["socios"], campos("SOCIO", "NIF NOM CUOTA_PAR " + DIRECCION + " NACION"), 6, 1920)
    res.append(h)

    h = nueva(7)
    # The entity whose participants these are: its NIF and its kind.
    h.bloque(t["entidad"], campos("DECLARANTE", "NIF_ENT")
             + marcas("DECLARACION", "ENT_COM_BIE ENT_SOC_CIV ENT_OTRAS"))
    h.grupo(t["participes"], [c for c in campos("PARTICIPE", "NIF NOM CUOTA_PAR " + DIRECCION + " NACION "
                                                "EJER_EFEC PFC_IRPF EDS_OPC EDS_REV EO_OPC EO_REV RS_REN "
                                                "RS_REV RAGP_REN RAGP_REV")], 3, 3480)
    res.append(h)

    h = nueva(8, vital=True)
    h.seccion(t["exp"])
    # The amounts as their screen asks them: a row an operation, a column
    # a year.
    exportacion = por_partidas("DECLARACION", 200, 211)
    h.tabla([rotulo("F_EXPORT", "lbl", n) for n in range(6)], [rotulo("F_EXPORT", "lblAnt"), rotulo("F_EXPORT", "lblAct")],
            [exportacion[k:k + 2] for k in range(0, 12, 2)])
    h.y = h.fluir(por_partidas("DECLARACION", 212, 212), h.y)
    res.append(h)

    h = nueva(9)
    h.grupo(t["act"], campos("ACTIVIDAD", "AE_EPI_PAN AE_DES AE_INIACT_FECHA AE_SIG AE_VIA AE_NUM AE_LET "
                                          "AE_ESC AE_PISO AE_MAN AE_MUN AE_PRO AE_CPO AE_TEL"), 4, 1550)
    h.grupo(t["ent"], campos("ENTIDAD", "ENT_NIF ENT_NOMBRE ENT_EPIGRAFE ENT_SIG ENT_VIA ENT_NUM ENT_LET "
                                        "ENT_ESC ENT_PISO ENT_MAN ENT_MUN ENT_PRO ENT_CPO ENT_TEL"), 2, 1460)
    res.append(h)

    h = nueva(10)
    h.bloque(t["intra"], por_partidas("DECLARACION", 219, 219))
    # The operations with other member states, as their screen's frame:
    # the states' table, then the two kinds of goods under the same
    # headings (the excise goods have no limit to exceed).
    h.y = h.encabezado(rotulo("F_OP_INTR", "fra", 2), MARGEN, h.y + 60, ANCHO - 2 * MARGEN)
    h.estados_miembros(por_partidas("DECLARACION", 10001, 10024))
    bienes = por_partidas("DECLARACION", 220, 224)
    h.tabla([rotulo("F_OP_INTR", "lbl", 0), rotulo("F_OP_INTR", "lbl", 1)],
            [rotulo("F_OP_INTR", c, 0) for c in ("lblLimite", "lblDes", "lblRev")],
            [bienes[0:3], [None] + bienes[3:5]])
    h.y = h.fluir(por_partidas("DECLARACION", 225, 226), h.y + 60)
    res.append(h)

    h = nueva(11)
    h.seccion(t["dom"])
    for desde, hasta in ((227, 237), (238, 247), (248, 258), (259, 268)):
        bloque = por_partidas("DECLARACION", desde, hasta)
        # The heading clears the last boxes of the block above it.
        h.texto(MARGEN, h.y + 130, bloque[0].titulo[idioma].split(": ")[0], 130, negrita=True)
        h.y = h.fluir(bloque, h.y + 150)
    h.observaciones(t["obs"], Campo("DECLARACION", "OBSERVACIONES"), 35, 100)
    res.append(h)
    return res


def casillas_037():
    """The declaration's boxes that the screens of form 037 let the user
    answer (the screen definitions bind them), in box order."""
    en_pantalla = set()
    with open(os.path.join(RAIZ, "data", "referencia", "INTERFACES_PAN.f037.tsv"), encoding="utf-8") as f:
        for fila in csv.DictReader(f, delimiter="\t"):
            en_pantalla.add((fila["OBJETO"], fila["PROPIEDAD"]))
    elegidos = [(int(fila["PARTIDA"]), p) for (o, p), fila in PROPS.items()
                if o == "DECLARACION" and (o, p) in en_pantalla and fila["PARTIDA"].strip().isdigit()]
    return [Campo("DECLARACION", p) for _, p in sorted(elegidos)]


def hoja_037(idioma):
    Campo.modelo = "037"
    try:
        return _hoja_037(idioma)
    finally:
        Campo.modelo = "036"


def _hoja_037(idioma):
    t = T[idioma]
    pagina = "3701" if idioma == "C" else "3710"
    h = Hoja(pagina, idioma, t["modelo"].format(m="037", h=1), t["sub"], True)
    h.cabecera(con_barras=True)
    h.barras(t["barras"])
    h.bloque(t["ident"], [domicilio("DECLARANTE", "SIG", "VIA", "DOMI")]
             + campos("DECLARANTE", RESTO_DIRECCION + " MAIL RES_ESP"))
    h.bloque(t["rep"], campos("REPRESENTANTE", "NIF NOM"))
    # The causes of form 036 with the 037's own among them; the boxes of
    # its activity and regimes after them, income tax first, then VAT.
    # Titled as the 037's own summary screen heads the causes.
    h.bloque(rotulo("F_RES_037", "lbl", 1)[idioma], causas(), columnas=3)
    en_causas = {c.propiedad for c in causas()}
    propias = [c for c in casillas_037() if c.propiedad not in en_causas]
    h.bloque(t["renta"], [c for c in propias if int(c.partida) < 151], columnas=3)
    h.bloque(t["iva"], [c for c in propias if int(c.partida) >= 151], columnas=3)
    h.bloque(t["firma"], [firma()])
    return h


# The objects of a declaration's print values, which the sheets of form 036
# print (INTERNET serves the summary sheet of an internet batch).
OBJETOS_IMPRESOS = ("DECLARANTE", "REPRESENTANTE", "OTROSDATOS", "DECLARACION", "OTROS",
                    "SOCIO", "PARTICIPE", "ACTIVIDAD", "ENTIDAD")


def registros_de_barras():
    """(object, property) -> the barcode record that carries it."""
    r = {}
    with open(os.path.join(RAIZ, "data", "modimp", "_PRN", "F_PDF.TXT"), encoding="cp1252") as f:
        for linea in f:
            c = [x.strip() for x in linea.split("|")]
            if len(c) > 10 and c[9] and c[10]:
                r.setdefault((c[9], c[10]), c[0])
    return r


def motivo_fuera_del_papel(objeto, propiedad, barras):
    """Why a property of the print values has no field on form 036; None
    when it should have one."""
    fila = PROPS[(objeto, propiedad)]
    fijos = {
        ("OTROS", "PDF_BMP_02"): "se hace un solo bloque de codigo de barras",
        ("OTROS", "PER_DAT_CENS"): "elige el registro de barras de los otros datos censales",
        ("DECLARANTE", "TIPO_ENTIDAD"): "se imprime como las marcas ENT_COM_BIE, ENT_SOC_CIV y ENT_OTRAS",
        ("DECLARANTE", "REP_LEGAL"): "dice si la declaracion tiene representante, que se imprime o no",
        ("DECLARANTE", "OTR_DAT"): "dice si la declaracion tiene otros datos censales, que se imprimen o no",
        ("DECLARANTE", "TIPO_G"): "clase de NIF que usan las reglas del programa; el impreso no la pide",
        ("DECLARANTE", "SOL_NIF_TIPO"): "dato de la solicitud de NIF del programa; el impreso no lo pide",
        ("DECLARANTE", "SOL_NIF_SUBTIPO"): "dato de la solicitud de NIF del programa; el impreso no lo pide",
        ("DECLARACION", "NOMBRE_DECLARACION"): "nombre con el que el programa guarda la declaracion",
        ("DECLARACION", "FECHA"): "fecha en que el programa creo la declaracion",
        ("DECLARACION", "HORA"): "hora en que el programa creo la declaracion",
        ("DECLARACION", "REF_DECL"): "referencia del programa para el fichero de datos",
        ("DECLARACION", "MODELO"): "la hoja es la del modelo: lo dicen su titulo y su codigo de pagina",
        ("DECLARACION", "EJERCICIO"): "es el de la edicion del programa, que imprime VERSION",
        ("DECLARACION", "EPI_COD"): "se imprime como EPI_PAN, el codigo impreso",
        ("DECLARACION", "ACT_PPAL_COD"): "se imprime como ACT_PPAL_PAN, el codigo impreso",
        ("ACTIVIDAD", "AE_EPI"): "se imprime como AE_EPI_PAN, el codigo impreso",
    }
    if (objeto, propiedad) in fijos:
        return fijos[(objeto, propiedad)]
    if objeto == "DECLARACION" and propiedad in ("FIRMA_LOC", "FIRMA_DIA", "FIRMA_MES", "FIRMA_ANO"):
        return "se imprime compuesto en FIRMA_FEC"
    for pre in ("", "PFTE_", "PJTE_"):
        if propiedad in (pre + "SIG", pre + "VIA") and (objeto, pre + "DOMI") in PROPS:
            return f"se imprime compuesto en {pre}DOMI"
    if propiedad.endswith(("COD_PRO", "PRO_COD")):
        return "codigo de la provincia, que se imprime por su nombre"
    if objeto == "OTROSDATOS" and propiedad.startswith("PJEX_"):
        base = propiedad[:-3] if propiedad.endswith(("_SI", "_NO")) else propiedad
        if (("DECLARACION", base + "_AUX")) in PROPS:
            casilla = PROPS[("DECLARACION", base + "_AUX")]["PARTIDA"].strip()
            return f"se imprime su copia DECLARACION.{base}_AUX, casilla {casilla}"
        if not fila["PARTIDA"].strip():
            return "no se guarda y esta siempre vacio; el domicilio del no residente es PJEX_DOMI"
    if objeto == "OTROS" and (objeto, propiedad) in barras:
        return f"solo para el codigo de barras (registro {barras[(objeto, propiedad)]})"
    return None


def fuera_del_papel(hojas):
    """The comment lines that list, with its reason, every print value that
    the sheets of form 036 leave off on purpose. A yes/no question prints as
    its two companions and is not listed."""
    impresas = {(l.split("@")[11], l.split("@")[12]) for h in hojas for l in h.lineas}
    barras = registros_de_barras()
    lineas = ["* Valores de impresion del modelo 036 que ninguna hoja imprime, y por que:",
              "* @FUERA@objeto@propiedad@motivo"]
    for (objeto, propiedad), fila in PROPS.items():
        if objeto not in OBJETOS_IMPRESOS:
            continue
        motivo = motivo_fuera_del_papel(objeto, propiedad, barras)
        pregunta = fila["TAG"].strip() == "SI_NO"
        en_papel = (objeto, propiedad) in impresas or (
            pregunta and {(objeto, propiedad + "_SI"), (objeto, propiedad + "_NO")} <= impresas)
        if en_papel and motivo:
            sys.exit(f"{objeto}.{propiedad} is on the sheets, but listed off them: {motivo}")
        if not en_papel and not motivo:
            sys.exit(f"{objeto}.{propiedad} has no field on the sheets of form 036 and no reason why")
        if motivo:
            lineas.append(f"*@FUERA@{objeto}@{propiedad}@{motivo}")
    return lineas


def main():
    bloque = [INICIO]
    for idioma in ("C", "E"):
        hojas = hojas_036(idioma)
        for h in hojas:
            bloque += h.escribir()
        if idioma == "C":
            fuera = fuera_del_papel(hojas)
    for idioma in ("C", "E"):
        bloque += hoja_037(idioma).escribir()
    bloque += fuera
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
