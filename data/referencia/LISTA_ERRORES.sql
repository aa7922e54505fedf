-- Error definitions of the validations (error manager, and the code list ERRORES).
-- The rows come with the validation rules that report them.
CREATE TABLE [LISTA_ERRORES] (
    [CODIGO] INTEGER PRIMARY KEY,
    [TXT_CAS] TEXT COLLATE NOCASE,
    [TXT_EUS] TEXT COLLATE NOCASE,
    [TIPO] TEXT COLLATE NOCASE NOT NULL CHECK (UPPER(TRIM([TIPO])) IN ('GRAVE', 'AVISO', 'MENSAJE')),
    [ORDEN] INTEGER NOT NULL
);
