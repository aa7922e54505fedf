-- Record locks between workstations: one row per locked record.
CREATE TABLE [BLOQUEOS] (
    [OBJETO] TEXT COLLATE NOCASE NOT NULL,
    [VALOR] TEXT COLLATE NOCASE NOT NULL,
    [USUARIO] TEXT COLLATE NOCASE NOT NULL,
    UNIQUE ([OBJETO], [VALOR])
);
