-- Screen manager: the captions of each screen's controls in Spanish and
-- Basque (screen, control, index or -1, Spanish, Basque, control kind).
CREATE TABLE [DEFINICIONES_PAN] (
    [PANTALLA] TEXT COLLATE NOCASE NOT NULL,
    [CONTROL] TEXT COLLATE NOCASE NOT NULL,
    [INDICE] INTEGER NOT NULL DEFAULT -1,
    [DES_CAS] TEXT COLLATE NOCASE,
    [DES_EUS] TEXT COLLATE NOCASE,
    [TIPOCONTROL] TEXT COLLATE NOCASE NOT NULL,
    UNIQUE ([PANTALLA], [CONTROL], [INDICE])
);
