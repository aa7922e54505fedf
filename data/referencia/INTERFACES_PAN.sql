-- Screen manager: the binding of each control of a screen to an object
-- property (screen, object, property, control, index, kind, format,
-- alignment). The screens of the main program add their rows.
CREATE TABLE [INTERFACES_PAN] (
    [PANTALLA] TEXT COLLATE NOCASE NOT NULL,
    [OBJETO] TEXT COLLATE NOCASE NOT NULL,
    [PROPIEDAD] TEXT COLLATE NOCASE NOT NULL,
    [CONTROL] TEXT COLLATE NOCASE NOT NULL,
    [INDICE] INTEGER NOT NULL DEFAULT -1,
    [TIPOCONTROL] TEXT COLLATE NOCASE NOT NULL,
    [FORMATO] TEXT COLLATE NOCASE,
    [ALINEACION] TEXT COLLATE NOCASE,
    UNIQUE ([PANTALLA], [CONTROL], [INDICE])
);
