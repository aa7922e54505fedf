-- Code list: Spanish provinces with their official two-digit codes, the
-- digits a company's NIF carries after its letter: the territory's is one
-- the entity rule counts as the territory's.
CREATE TABLE [LISTA_PROVINCIAS] (
    [CODIGO] TEXT COLLATE NOCASE PRIMARY KEY,
    [TXT_CAS] TEXT COLLATE NOCASE NOT NULL,
    [TXT_EUS] TEXT COLLATE NOCASE NOT NULL
);
