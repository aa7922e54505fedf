-- A declaration is deleted through its header, main and further data; its
-- intra-community and change-of-address rows and its progress have no deleter of their
-- own, so they go with the header. Otherwise a declaration created again under
-- the same name would meet their old rows as duplicate keys.
CREATE TRIGGER [DECLARACIONES_BORRADO] AFTER DELETE ON [DECLARACIONES]
BEGIN
    DELETE FROM [OPERACIONES_INTRA] WHERE [NIF] = OLD.[NIF] AND [NOMBRE_DECLARACION] = OLD.[NOMBRE_DECLARACION];
    DELETE FROM [CAMBIOS_DOMICILIO] WHERE [NIF] = OLD.[NIF] AND [NOMBRE_DECLARACION] = OLD.[NOMBRE_DECLARACION];
    DELETE FROM [DATOS_GRABADOS] WHERE [NIF] = OLD.[NIF] AND [NOMBRE_DECLARACION] = OLD.[NOMBRE_DECLARACION];
END;
