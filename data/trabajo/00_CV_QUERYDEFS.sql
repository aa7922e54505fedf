-- Stored queries with named parameters (:NAME), bound by the database access.
CREATE TABLE [CV_QUERYDEFS] (
    [NAME] TEXT PRIMARY KEY COLLATE NOCASE,
    [SQL] TEXT COLLATE NOCASE NOT NULL
);
