-- The key-material database SSCK.db: the key rows, the header of each delivery file they came
-- in, and the view that joins them. Dates are ISO texts "YYYY-MM-DD HH:MM:SS", so that they sort
-- in time order. The program creates the database from this schema on first use; every
-- statement may run again on an existing database.

CREATE TABLE IF NOT EXISTS DeliveryFileHeader (
    FileID INTEGER PRIMARY KEY,
    Infocode INTEGER NOT NULL DEFAULT 0,
    TimeAndDate TEXT,
    Sender TEXT,
    Receiver TEXT,
    BatchNo TEXT,
    ThreeFieldInfo TEXT,
    NoOfFields INTEGER
);

CREATE TABLE IF NOT EXISTS SSCK (
    FileID INTEGER REFERENCES DeliveryFileHeader (FileID),
    HardwareCode TEXT,
    ITSI TEXT NOT NULL DEFAULT '',
    ProgTimeAndDate TEXT,
    RSO TEXT,
    SCKN TEXT,
    "SCK-VN" TEXT,
    SerialNumber TEXT,
    SSCK TEXT,
    Status INTEGER NOT NULL DEFAULT 0,
    TEI TEXT,
    SSCKID INTEGER PRIMARY KEY
);

-- The duplicate check and the radio's key selection look keys up by TEI.
CREATE INDEX IF NOT EXISTS SSCK_TEI ON SSCK (TEI, SSCK);
CREATE INDEX IF NOT EXISTS SSCK_ITSI ON SSCK (ITSI);

-- SSCKID comes last so that a row read through the view can have its status set.
CREATE VIEW IF NOT EXISTS FileHeaderAndSSCKs AS
    SELECT h.Infocode, h.TimeAndDate, h.Sender, h.Receiver, s.TEI, s.ITSI, s.SCKN, s."SCK-VN", s.SSCK,
           s.RSO, s.Status, s.FileID, s.SSCKID
    FROM SSCK AS s JOIN DeliveryFileHeader AS h ON h.FileID = s.FileID;
