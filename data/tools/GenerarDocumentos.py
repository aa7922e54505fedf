#!/usr/bin/env python3
"""Writes the drawings of the printed attached documents and their page
layout, so that every field and the box drawn for it come from one
description.

    python3 data/tools/GenerarDocumentos.py

reads the object definitions of data/documentos/OBJETOS.tsv (for the
counters), writes data/documentos/_WMF/DANN.svg for each page and
data/documentos/_PRN/DEF_IMP_DA.TXT. Run it again after changing a page or
a counter and commit the results; cv_documents_tests prints every page and
checks that each field lies inside its box.

Pages: "1" reply, "2" rectification, "3" appeal allegations, "4" appeal
documentation; the Basque page of each is its code plus 10.

Geometry: positions in twips from the top-left corner of the printable area
(11186 x 16118). Fields print in Courier New 8 pt, 96 twips a character; a
field at (x, y) covers x .. x + 96 * length and y .. y + 200. The rows of a
listing are 200 twips apart.
"""
import csv
import os
from xml.sax.saxutils import escape

RAIZ = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ANCHO, ALTO = 11186, 16118
MARGEN = 160
CARACTER = 96
PASO = 470
FILA = 200


def leer_contadores():
    contadores = {}
    with open(os.path.join(RAIZ, "data/documentos/OBJETOS.tsv"), encoding="utf-8") as f:
        for fila in csv.DictReader(f, delimiter="\t"):
            contadores[(fila["OBJETO"], fila["CAMPO"])] = int(fila["CONTADOR"] or 0)
    return contadores


CONTADORES = leer_contadores()


class Pagina:
    def __init__(self, codigo, idioma, objeto, descripcion, titulo, subtitulo):
        self.codigo, self.idioma, self.objeto = codigo, idioma, objeto
        self.descripcion = descripcion
        self.svg, self.lineas = [], []
        self.y = MARGEN
        self.texto(MARGEN, self.y + 300, titulo, 280, negrita=True)
        self.texto(MARGEN, self.y + 560, subtitulo, 150)
        self.y += 700

    def t(self, par):
        return par[0] if self.idioma == "C" else par[1]

    def texto(self, x, y, t, tam, negrita=False, gris=False):
        peso = ' font-weight="bold"' if negrita else ""
        color = "#555555" if gris else "black"
        self.svg.append(f'<text x="{x}" y="{y}" font-family="Liberation Sans" font-size="{tam}"{peso} '
                        f'fill="{color}">{escape(t)}</text>')

    def caja(self, ident, x, y, w, h):
        self.svg.append(f'<rect id="{ident}" x="{x}" y="{y}" width="{w}" height="{h}" fill="white" '
                        f'stroke="black" stroke-width="12"/>')

    def contador(self, propiedad):
        c = CONTADORES[(self.objeto, propiedad)]
        assert c > 0, propiedad
        return c

    def linea(self, propiedad, x, y, largo, tipo="T", alineacion="I", tabla="N"):
        c = self.contador(propiedad)
        self.lineas.append(f"C@{self.codigo}@{y}@{x}@@{c}@@@{tipo}@{alineacion}@N@{self.objeto}@{propiedad}"
                           f"@{largo}@{propiedad}@{tabla}")
        return c

    def seccion(self, titulo):
        self.y += 100
        self.svg.append(f'<rect x="{MARGEN}" y="{self.y}" width="{ANCHO - 2 * MARGEN}" height="260" '
                        f'fill="#d8d8d8" stroke="none"/>')
        self.texto(MARGEN + 80, self.y + 195, self.t(titulo), 150, negrita=True)
        self.y += 260

    def fila(self, campos):
        """Boxed fields side by side: (property, label, length[, type, alignment])."""
        x = MARGEN
        for campo in campos:
            propiedad, etiqueta, largo = campo[:3]
            tipo = campo[3] if len(campo) > 3 else "T"
            alineacion = campo[4] if len(campo) > 4 else "I"
            w = max(CARACTER * largo + 100, 600)
            assert x + w <= ANCHO - MARGEN, (self.codigo, propiedad)
            self.texto(x + 30, self.y + 140, self.t(etiqueta), 100, gris=True)
            c = self.linea(propiedad, x + 50, self.y + 220, largo, tipo, alineacion)
            self.caja(f"c{c}", x, self.y + 170, w, 290)
            x += w + 80
        self.y += PASO

    def marcas(self, campos, por_fila):
        """Check boxes of one character with their label to the right."""
        ancho = (ANCHO - 2 * MARGEN) // por_fila
        for i, (propiedad, etiqueta) in enumerate(campos):
            if i and i % por_fila == 0:
                self.y += 400
            x = MARGEN + (i % por_fila) * ancho
            c = self.linea(propiedad, x + 102, self.y + 100, 1, "T", "C")
            self.caja(f"c{c}", x, self.y + 40, 300, 300)
            self.texto(x + 400, self.y + 250, self.t(etiqueta), 115)
        self.y += 400

    def persona(self, rol):
        p = f"{self.objeto[:4]}_{rol}_"
        self.fila([(p + "NIF", ("NIF", "IFZ"), 9), (p + "NOM", ("Apellidos y nombre o razón social",
                                                             "Abizenak eta izena edo sozietatearen izena"), 60)])
        self.fila([(p + "VIA", ("Domicilio", "Helbidea"), 40), (p + "NUM", ("Número", "Zenbakia"), 5),
                   (p + "ESC", ("Escalera", "Eskailera"), 3), (p + "PISO", ("Piso", "Solairua"), 3),
                   (p + "PTA", ("Puerta", "Atea"), 3)])
        self.fila([(p + "CPO", ("Código postal", "Posta kodea"), 5, "N", "I"),
                   (p + "MUN", ("Municipio", "Udalerria"), 30), (p + "PRO", ("Provincia", "Probintzia"), 20)])
        self.fila([(p + "TEL", ("Teléfono", "Telefonoa"), 12),
                   (p + "EMAIL", ("Correo electrónico", "Helbide elektronikoa"), 50)])

    def listado(self, propiedad, filas, largo, rotulo):
        """The lines of a listing, ruled, from the current position."""
        self.texto(MARGEN, self.y + 130, self.t(rotulo), 100, gris=True)
        y0 = self.y + 200
        c = self.linea(propiedad, MARGEN + 100, y0, largo, tabla="S")
        self.svg.append(f'<rect id="c{c}" x="{MARGEN}" y="{y0 - 40}" width="{ANCHO - 2 * MARGEN}" '
                        f'height="{filas * FILA + 80}" fill="white" stroke="black" stroke-width="12"/>')
        for r in range(1, filas):
            yl = y0 + r * FILA - 10
            self.svg.append(f'<line x1="{MARGEN + 60}" y1="{yl}" x2="{ANCHO - MARGEN - 60}" y2="{yl}" '
                            f'stroke="#cccccc" stroke-width="6"/>')
        self.y = y0 + filas * FILA + 80

    def contador_hojas(self, propiedad, rotulo):
        self.y += 60
        self.texto(MARGEN, self.y + 210, self.t(rotulo), 120)
        x = MARGEN + 6600
        c = self.linea(propiedad, x + 50, self.y + 60, 5, "N", "D")
        self.caja(f"c{c}", x, self.y + 10, 5 * CARACTER + 100, 290)
        self.y += 360

    def parrafo(self, lineas, tam=105):
        for l in self.t(lineas):
            self.texto(MARGEN, self.y + 150, l, tam)
            self.y += tam + 60
        self.y += 40

    def firma(self, propiedad):
        self.fila([(propiedad, ("Lugar y fecha", "Tokia eta data"), 60)])
        self.svg.append(f'<rect id="firma" x="{MARGEN}" y="{self.y + 60}" width="5200" height="1300" '
                        f'fill="none" stroke="black" stroke-width="12"/>')
        self.texto(MARGEN + 60, self.y + 1300, self.t(("Firma", "Sinadura")), 100, gris=True)
        self.y += 1460

    def escribir(self):
        assert self.y <= ALTO - MARGEN, (self.codigo, self.y)
        nombre = f"DA{int(self.codigo):02d}"
        ruta = os.path.join(RAIZ, "data/documentos/_WMF", nombre + ".svg")
        with open(ruta, "w", encoding="utf-8", newline="\n") as f:
            w, h = ANCHO / 1440, ALTO / 1440
            f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w:.4f}in" height="{h:.4f}in" '
                    f'viewBox="0 0 {ANCHO} {ALTO}">\n')
            f.write(f"  <title>{escape(self.descripcion)}</title>\n")
            f.write(f'  <rect x="0" y="0" width="{ANCHO}" height="{ALTO}" fill="white"/>\n')
            f.write(f'  <rect x="20" y="20" width="{ANCHO - 40}" height="{ALTO - 40}" fill="none" '
                    f'stroke="black" stroke-width="16"/>\n')
            for s in self.svg:
                f.write("  " + s + "\n")
            f.write("</svg>\n")
        return [f"P@{self.codigo}@{self.descripcion}@{nombre}.BMP@S@"] + self.lineas


AVISO_DATOS = (["Los datos de este escrito se incorporan al expediente del requerimiento o acto al que se refiere y",
                "se tratan solo para su tramitación. Puede ejercer sus derechos ante el órgano destinatario."],
               ["Idazki honetako datuak dagokion agindeiaren edo egintzaren espedientera gehitzen dira, eta haren",
                "izapideetarako baino ez dira erabiltzen. Zure eskubideak organo hartzailearen aurrean erabil ditzakezu."])


def carta(codigo, idioma, objeto, titulo, subtitulo, con_numero, declaracion):
    p = Pagina(codigo, idioma, objeto, f"{titulo[0]} ({'castellano' if idioma == 'C' else 'euskera'})",
               p_t(titulo, idioma), p_t(subtitulo, idioma))
    pre = objeto[:4] + "_"
    p.seccion(("Órgano y concepto", "Organoa eta kontzeptua"))
    primera = [(pre + "ORGANO", ("Órgano destinatario", "Organo hartzailea"), 60)]
    if con_numero:
        primera.append((pre + "NUM_REQ", ("Número de requerimiento", "Agindeiaren zenbakia"), 20))
    p.fila(primera)
    p.fila([(pre + "CONC_IMP", ("Concepto", "Kontzeptua"), 80)])
    p.fila([(pre + "EJERCICIO", ("Ejercicio", "Ekitaldia"), 4, "N", "I"),
            (pre + "PER_DES", ("Periodo", "Aldia"), 30)])
    p.seccion(("Contribuyente", "Zergaduna"))
    p.persona("CON")
    p.seccion(("Representante", "Ordezkaria"))
    p.persona("REP")
    p.seccion(("Alegaciones", "Alegazioak"))
    p.listado(pre + "CON_ALEG", 17, 100, ("Expone:", "Azaltzen du:"))
    p.seccion(("Documentación que se aporta", "Aurkezten den agiria"))
    p.listado(pre + "CON_DOC", 6, 100, ("Acompaña:", "Eransten du:"))
    p.parrafo(declaracion)
    p.firma(pre + "FIRMA_FEC")
    p.parrafo(AVISO_DATOS, 90)
    return p.escribir()


def p_t(par, idioma):
    return par[0] if idioma == "C" else par[1]


def recurso_alegaciones(codigo, idioma):
    p = Pagina(codigo, idioma, "RECURSO",
               f"Recurso de reposicion, alegaciones ({'castellano' if idioma == 'C' else 'euskera'})",
               p_t(("RECURSO DE REPOSICIÓN", "BERRAZTERTZEKO ERREKURTSOA"), idioma),
               p_t(("Hoja 1 de 2: identificación y alegaciones", "1. orria (2tik): identifikazioa eta alegazioak"),
                   idioma))
    p.seccion(("Recurrente", "Errekurtsogilea"))
    p.persona("REC")
    p.seccion(("Representante", "Ordezkaria"))
    p.persona("REP")
    p.seccion(("Acto que se recurre", "Errekurritzen den egintza"))
    p.fila([("RECU_ORGANO", ("Órgano ante el que se recurre", "Errekurtsoa aurkezten zaion organoa"), 60),
            ("RECU_NUM_LIQ", ("Número de liquidación o expediente", "Likidazio edo espediente zk."), 20)])
    p.fila([("RECU_CONC_IMP", ("Concepto", "Kontzeptua"), 80)])
    p.fila([("RECU_EJERCICIO", ("Ejercicio", "Ekitaldia"), 4, "N", "I"),
            ("RECU_PER_DES", ("Periodo", "Aldia"), 30),
            ("RECU_IMPORTE", ("Importe", "Zenbatekoa"), 16, "I", "D")])
    p.marcas([("RECU_LIQ_ING_DEV", ("Liquidación, ingreso o devolución", "Likidazioa, sarrera edo itzulketa")),
              ("RECU_PROV_APRE", ("Providencia de apremio", "Premiamendu probidentzia")),
              ("RECU_EMBARGOS", ("Embargos", "Enbargoak")),
              ("RECU_VALORACION", ("Valoración", "Balorazioa")),
              ("RECU_COMPENSA", ("Compensación", "Konpentsazioa")),
              ("RECU_SANCION", ("Sanción", "Zehapena")),
              ("RECU_OTROS", ("Otros actos", "Beste egintza batzuk"))], 4)
    p.seccion(("Alegaciones", "Alegazioak"))
    p.listado("RECU_ALEGACION", 15, 95, ("Hechos y fundamentos del recurso:", "Errekurtsoaren egitateak eta oinarriak:"))
    p.contador_hojas("RECU_HOJAS_ALEG", ("Hojas adicionales de alegaciones que siguen a esta hoja:",
                                         "Orri honen ondoren datozen alegazioen orri gehigarriak:"))
    p.parrafo(AVISO_DATOS, 90)
    return p.escribir()


def recurso_documentacion(codigo, idioma):
    p = Pagina(codigo, idioma, "RECURSO",
               f"Recurso de reposicion, documentacion ({'castellano' if idioma == 'C' else 'euskera'})",
               p_t(("RECURSO DE REPOSICIÓN", "BERRAZTERTZEKO ERREKURTSOA"), idioma),
               p_t(("Hoja 2 de 2: documentación, suspensión y firma",
                    "2. orria (2tik): agiria, etetea eta sinadura"), idioma))
    p.seccion(("Recurrente", "Errekurtsogilea"))
    p.fila([("RECU_REC_NIF", ("NIF", "IFZ"), 9),
            ("RECU_REC_NOM", ("Apellidos y nombre o razón social", "Abizenak eta izena edo sozietatearen izena"), 60)])
    p.seccion(("Documentación que se aporta", "Aurkezten den agiria"))
    p.listado("RECU_DOC", 17, 95, ("Documentos que se acompañan:", "Eransten diren agiriak:"))
    p.contador_hojas("RECU_HOJAS_DOC", ("Hojas adicionales de documentación que siguen a esta hoja:",
                                        "Orri honen ondoren datozen agiriaren orri gehigarriak:"))
    p.seccion(("Solicitud de suspensión del acto", "Egintza eteteko eskaera"))
    p.parrafo((["Si marca una garantía, solicita la suspensión del acto recurrido mientras se resuelve el recurso,",
                "con la garantía y por el importe que se indican."],
               ["Berme bat markatzen baduzu, errekurritutako egintza etetea eskatzen duzu errekurtsoa ebatzi",
                "bitartean, adierazten diren bermearekin eta zenbatekoarekin."]))
    p.marcas([("RECU_DEPOSITO", ("Depósito", "Gordailua")), ("RECU_AVAL", ("Aval", "Abala")),
              ("RECU_FIANZA", ("Fianza", "Fidantza")), ("RECU_SEGURO", ("Seguro de caución", "Kauzio asegurua"))], 4)
    p.fila([("RECU_IMP_GARAN", ("Importe garantizado", "Bermatutako zenbatekoa"), 16, "I", "D")])
    p.seccion(("Cuenta para la devolución", "Itzulketarako kontua"))
    p.fila([("RECU_REC_CODENT", ("Entidad", "Entitatea"), 4), ("RECU_REC_CODSUC", ("Sucursal", "Sukurtsala"), 4),
            ("RECU_REC_DIGCON", ("D.C.", "K.D."), 2), ("RECU_REC_NUMCTA", ("Número de cuenta", "Kontu zenbakia"), 10)])
    p.seccion(("Firma", "Sinadura"))
    p.contador_hojas("RECU_HOJAS_DOC_FIN", ("Número de hojas adicionales de documentación que se acompañan:",
                                            "Eransten diren agiriaren orri gehigarrien kopurua:"))
    p.parrafo((["Solicita que se tenga por presentado este recurso de reposición contra el acto identificado y",
                "que, con estimación de las alegaciones, se anule o modifique."],
               ["Eskatzen du berraztertzeko errekurtso hau identifikatutako egintzaren aurka aurkeztutzat jotzea,",
                "eta alegazioak onartuta, egintza baliogabetzea edo aldatzea."]))
    p.firma("RECU_FIRMA_FEC")
    p.fila([("RECU_ORGANO", ("Dirigido a", "Nori zuzendua"), 60)])
    return p.escribir()


DECLARACION_REQ = (["En contestación al requerimiento indicado, el contribuyente expone lo que antecede y aporta la",
                    "documentación relacionada, cuya exactitud declara."],
                   ["Adierazitako agindeiari erantzunez, zergadunak aurrekoa azaltzen du eta zerrendatutako",
                    "agiria aurkezten du, zuzena dela adierazten duelarik."])
DECLARACION_RECT = (["El contribuyente solicita la rectificación indicada por lo que antecede y aporta la",
                     "documentación relacionada, cuya exactitud declara."],
                    ["Zergadunak adierazitako zuzenketa eskatzen du aurrekoagatik eta zerrendatutako agiria",
                     "aurkezten du, zuzena dela adierazten duelarik."])


def main():
    salida = ["* Paginas de los documentos adjuntos. Generado por data/tools/GenerarDocumentos.py:",
              "* no se edita a mano.",
              "* Pagina: P @ codigo @ descripcion @ dibujo de fondo en _WMF @ vital S/N @ etiqueta",
              "* Campo:  C @ pagina @ y @ x @ - @ contador @ etiqueta @ - @ tipo T/N/I/B @",
              "*         alineacion D/C/I @ vital S/N @ objeto @ propiedad @ longitud @",
              "*         descripcion @ campo de tabla S/N",
              "* Pagina de prueba de la biblioteca.",
              "P@0@Pagina de prueba@@S@",
              "C@0@1200@800@@1@@@T@I@S@PRUEBA@TEXTO@40@Texto de prueba@N"]
    for base, idioma in ((0, "C"), (10, "E")):
        salida.append("* Contestacion a requerimiento.")
        salida += carta(str(base + 1), idioma, "CONTESTACION",
                        ("CONTESTACIÓN A REQUERIMIENTO", "AGINDEIARI ERANTZUNA"),
                        ("Escrito del contribuyente en respuesta a un requerimiento de la Administración",
                         "Zergadunaren idazkia, Administrazioaren agindei bati erantzuteko"), True, DECLARACION_REQ)
        salida.append("* Escrito de rectificacion.")
        salida += carta(str(base + 2), idioma, "RECTIFICACION", ("ESCRITO DE RECTIFICACIÓN", "ZUZENTZE IDAZKIA"),
                        ("Solicitud de rectificación de una declaración o autoliquidación",
                         "Aitorpen edo autolikidazio bat zuzentzeko eskaera"), False, DECLARACION_RECT)
        salida.append("* Recurso de reposicion.")
        salida += recurso_alegaciones(str(base + 3), idioma)
        salida += recurso_documentacion(str(base + 4), idioma)
    with open(os.path.join(RAIZ, "data/documentos/_PRN/DEF_IMP_DA.TXT"), "w", encoding="cp1252",
              newline="\r\n") as f:
        f.write("\n".join(salida) + "\n")


if __name__ == "__main__":
    main()
