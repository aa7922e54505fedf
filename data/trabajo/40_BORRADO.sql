-- A declaration is deleted through its header, main and further data; its
-- intra-community and change-of-address rows, its partners, participants,
-- attribution entities, activities abroad and its progress have no deleter
-- of their own in that delete, so they go with the header. Otherwise a
-- declaration created again under the same name would meet their old rows
-- (duplicate keys, or old partners in the new declaration).
CREATE TRIGGER [DECLARACIONES_BORRADO] AFTER DELETE ON [DECLARACIONES]
BEGIN
    DELETE FROM [OPERACIONES_INTRA] WHERE [NIF] = OLD.[NIF] AND [NOMBRE_DECLARACION] = OLD.[NOMBRE_DECLARACION];
    DELETE FROM [CAMBIOS_DOMICILIO] WHERE [NIF] = OLD.[NIF] AND [NOMBRE_DECLARACION] = OLD.[NOMBRE_DECLARACION];
    DELETE FROM [DATOS_GRABADOS] WHERE [NIF] = OLD.[NIF] AND [NOMBRE_DECLARACION] = OLD.[NOMBRE_DECLARACION];
    DELETE FROM [SOCIOS] WHERE [NIF_DEC] = OLD.[NIF] AND [NOMBRE_DEC] = OLD.[NOMBRE_DECLARACION];
    DELETE FROM [PARTICIPES] WHERE [NIF_DEC] = OLD.[NIF] AND [NOMBRE_DEC] = OLD.[NOMBRE_DECLARACION];
    DELETE FROM [ENT_REG_AT_REN] WHERE [DEC_NIF] = OLD.[NIF] AND [DEC_NOMBRE] = OLD.[NOMBRE_DECLARACION];
    DELETE FROM [AE_FUERA_TKV] WHERE [DEC_NIF] = OLD.[NIF] AND [DEC_NOMBRE] = OLD.[NOMBRE_DECLARACION];
END;

-- A declarant is deleted through its person and declarant rows: every
-- declaration of it goes with it (the header's trigger takes their annex
-- rows), and so do its representative's relation row and its other census
-- data, which a new declarant of the same NIF would otherwise inherit. Person
-- rows are shared between roles and are deleted only by the record classes.
CREATE TRIGGER [DECLARANTES_BORRADO] AFTER DELETE ON [DECLARANTES]
BEGIN
    DELETE FROM [DATOS_DECLARACION] WHERE [NIF] = OLD.[NIF];
    DELETE FROM [DATOS_DECLARACION_BIS] WHERE [NIF] = OLD.[NIF];
    DELETE FROM [DECLARACIONES] WHERE [NIF] = OLD.[NIF];
    DELETE FROM [REPRESENTANTES] WHERE [NIF_DEC] = OLD.[NIF];
    DELETE FROM [OTROS_DATOS_CENSALES] WHERE [NIF] = OLD.[NIF];
END;
