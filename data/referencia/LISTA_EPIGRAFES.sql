-- Headings of the activity tax tariff. CODIGO is the section digit, the group
-- (three digits), the heading digit and the sub-heading digit, without leading
-- zeros: 165940 is heading 659.4 of section 1; N00000 opens section N. Section 4
-- holds the headings of a NIF request without activity; its second-to-last
-- heading is 490000, other activities, described by the user.
-- EPI_PAN, the code shown and printed, is empty in every row: a heading then
-- shows and prints its CODIGO, which the print module needs (five digits or
-- more, the first being the section).
-- The flags are 1 (yes) or 0 (no): simplified VAT regime, VAT regime of
-- agriculture, income tax by modules, VAT retail-trade regime (equivalence
-- surcharge), heading of our own (not in the official tariff), exempt from VAT.
CREATE TABLE [LISTA_EPIGRAFES] (
    [CODIGO] INTEGER PRIMARY KEY,
    [EPI_PAN] TEXT COLLATE NOCASE,
    [TXT_CAS] TEXT COLLATE NOCASE NOT NULL,
    [TXT_EUS] TEXT COLLATE NOCASE NOT NULL,
    [TXT_CAS_EXT] TEXT COLLATE NOCASE NOT NULL,
    [TXT_EUS_EXT] TEXT COLLATE NOCASE NOT NULL,
    [IVA_SIM] INTEGER NOT NULL CHECK ([IVA_SIM] IN (0, 1)),
    [IVA_AGR] INTEGER NOT NULL CHECK ([IVA_AGR] IN (0, 1)),
    [REN_MOD] INTEGER NOT NULL CHECK ([REN_MOD] IN (0, 1)),
    [IVA_COM_MIN] INTEGER NOT NULL CHECK ([IVA_COM_MIN] IN (0, 1)),
    [PROPIO] INTEGER NOT NULL CHECK ([PROPIO] IN (0, 1)),
    [EXENTO_IVA] INTEGER NOT NULL CHECK ([EXENTO_IVA] IN (0, 1))
);
-- The code list EPIGRAFES: the same headings with their short descriptions.
CREATE VIEW [EPIGRAFES] AS
    SELECT [CODIGO], [TXT_CAS], [TXT_EUS] FROM [LISTA_EPIGRAFES] WHERE [CODIGO] % 100000 <> 0;
