-- Kinds of entity of a NIF request: entity type letter followed by the subtype letter.
CREATE TABLE [LISTA_SOLNIF] (
    [TIPO] TEXT COLLATE NOCASE PRIMARY KEY,
    [DESCAS] TEXT COLLATE NOCASE NOT NULL,
    [DESEUS] TEXT COLLATE NOCASE NOT NULL
);
