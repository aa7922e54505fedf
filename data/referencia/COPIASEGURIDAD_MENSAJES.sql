-- Captions of the backup content report, by the code each control carries in its Tag.
CREATE TABLE [COPIASEGURIDAD_MENSAJES] (
    [CODIGO] TEXT COLLATE NOCASE PRIMARY KEY,
    [DES_CAS] TEXT COLLATE NOCASE,
    [DES_EUS] TEXT COLLATE NOCASE
);
