-- Views read by the list windows through the LISTA_ connections. The grid
-- controller writes a row into its list item field by field in the order of
-- the field names, each write moving the property to the end of the item, and
-- finds a row again by position: the column names put the row key where each
-- list window looks for it (first for declarants, partners and participants;
-- fifth for declarations; fourth for activities and entities).
CREATE VIEW [LISTA_DECLARANTES] AS
    SELECT P.[NIF] AS [NIF],
           CASE WHEN P.[NIF] LIKE 'SOLIC%' THEN '' ELSE P.[NIF] END AS [NIF_VISIBLE],
           P.[NOM] AS [NOM]
    FROM [DECLARANTES] D JOIN [PERSONAS] P ON P.[NIF] = D.[NIF];
CREATE VIEW [LISTA_DECLARACIONES] AS
    SELECT C.[NOMBRE_DECLARACION] AS [DESCRIPCION], C.[FECHA] AS [FECHA], C.[HORA] AS [HORA], C.[MODELO] AS [MODELO],
           C.[NOMBRE_DECLARACION] AS [NOMBRE_DECLARACION], C.[NIF] AS [TITULAR]
    FROM [DECLARACIONES] C;
CREATE VIEW [LISTA_SOCIOS] AS
    SELECT S.[NIF] AS [NIF], S.[NIF_DEC] AS [NIF_DEC], P.[NOM] AS [NOM], S.[NOMBRE_DEC] AS [NOMBRE_DEC],
           S.[CUOTA_PAR] AS [PARTICIPACION]
    FROM [SOCIOS] S LEFT JOIN [PERSONAS] P ON P.[NIF] = S.[NIF];
CREATE VIEW [LISTA_PARTICIPES] AS
    SELECT S.[NIF] AS [NIF], S.[NIF_DEC] AS [NIF_DEC], P.[NOM] AS [NOM], S.[NOMBRE_DEC] AS [NOMBRE_DEC],
           S.[CUOTA_PAR] AS [PARTICIPACION]
    FROM [PARTICIPES] S LEFT JOIN [PERSONAS] P ON P.[NIF] = S.[NIF];
CREATE VIEW [LISTA_ACTIVIDADES] AS
    SELECT A.[AE_DES] AS [ACTIVIDAD], A.[DEC_NOMBRE] AS [DECLARACION], A.[DEC_NIF] AS [DECLARANTE],
           A.[EPIGRAFE] AS [EPIGRAFE], A.[AE_EPI_PAN] AS [EPIGRAFE_PAN]
    FROM [AE_FUERA_TKV] A;
CREATE VIEW [LISTA_ENTIDADES] AS
    SELECT E.[DEC_NOMBRE] AS [DECLARACION], E.[DEC_NIF] AS [DECLARANTE], P.[NOM] AS [ENTIDAD], E.[ENT_NIF] AS [NIF]
    FROM [ENT_REG_AT_REN] E LEFT JOIN [PERSONAS] P ON P.[NIF] = E.[ENT_NIF];
-- Reports of the backup content: one row per declarant, and the filer.
CREATE VIEW [RESUMEN_DECLARANTES] AS
    SELECT P.[NIF] AS [NIF], P.[NOM] AS [NOM],
           (SELECT COUNT(*) FROM [DECLARACIONES] C WHERE C.[NIF] = D.[NIF]) AS [DECLARACIONES]
    FROM [DECLARANTES] D JOIN [PERSONAS] P ON P.[NIF] = D.[NIF]
    ORDER BY P.[NOM];
CREATE VIEW [RESUMEN_PRESENTADOR] AS
    SELECT P.[NIF] AS [NIF], P.[NOM] AS [NOM]
    FROM [REPRESENTANTES] R JOIN [PERSONAS] P ON P.[NIF] = R.[NIF]
    ORDER BY P.[NOM] LIMIT 1;
