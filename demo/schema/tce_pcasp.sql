-- charset WIN1252
-- Schema of the court-tables database TCE_PCASP.FDB, read by the PCASP engine through its own
-- connection (character set WIN1252). The database is created by the program with
-- DEFAULT CHARACTER SET WIN1252; this file only creates its tables. Years are kept as text
-- ('2019'): the engine compares them with quoted years.

-- Which rule sets a state uses ('S' = the standard set) and its first PCASP year.
CREATE TABLE ESTADOS_PCASP (
    UF                     CHAR(2) NOT NULL,
    UTILIZA_RECEITA_PADRAO CHAR(1),
    UTILIZA_DESPESA_PADRAO CHAR(1),
    UTILIZA_PLANO_PADRAO   CHAR(1),
    EXERC_INICIAL          VARCHAR(4),
    CONSTRAINT PK_ESTADOS_PCASP PRIMARY KEY (UF)
);

-- Counterpart accounts of an event per state and year (D_C: 'D' debit, 'C' credit).
CREATE TABLE GRUPO (
    UF           CHAR(2) NOT NULL,
    ANO          VARCHAR(4) NOT NULL,
    EVENTO       VARCHAR(10) NOT NULL,
    GRUPO        INTEGER NOT NULL,
    CONTA        VARCHAR(20) NOT NULL,
    D_C          CHAR(1),
    CONSTRAINT PK_GRUPO PRIMARY KEY (UF, ANO, EVENTO, GRUPO, CONTA)
);

-- Expense rules per economic category (digits without dots plus the state's sub-detail), state
-- ('ZZ' = standard rows) and year. The filters hold the placeholder /*CONTA*/.
CREATE TABLE TABCATEC (
    CATEC           VARCHAR(12) NOT NULL,
    UF              CHAR(2) NOT NULL,
    ANO             VARCHAR(4) NOT NULL,
    CATEGORIA       VARCHAR(1),
    GRUPO           VARCHAR(1),
    MODALIDADE      VARCHAR(2),
    ELEMENTO        VARCHAR(2),
    DESDOBRO        VARCHAR(2),
    TIPO            CHAR(1),
    EMPENHO_DEBITO  VARCHAR(2000),
    EMPENHO_CREDITO VARCHAR(2000),
    CONTA_VARIACAO  VARCHAR(20),
    CONTA_COMPETEN  VARCHAR(20),
    CONSTRAINT PK_TABCATEC PRIMARY KEY (CATEC, UF, ANO)
);
CREATE INDEX IDX_TABCATEC_UF_ANO ON TABCATEC (UF, ANO);

-- Revenue rules per revenue code (digits, cut to the state's length), state and year.
CREATE TABLE TABRECEITA (
    CODRE           VARCHAR(20) NOT NULL,
    UF              CHAR(2) NOT NULL,
    ANO             VARCHAR(4) NOT NULL,
    FILTRO_VARIACAO VARCHAR(2000),
    FILTRO_COMPETEN VARCHAR(2000),
    CONTA_VARIACAO  VARCHAR(20),
    CONTA_COMPETEN  VARCHAR(20),
    CONSTRAINT PK_TABRECEITA PRIMARY KEY (CODRE, UF, ANO)
);

-- Auxiliary files kept in the database, by upper-case file name.
CREATE TABLE ARQ_AUX (
    NOMEARQ      VARCHAR(100) NOT NULL,
    CODIGO       INTEGER NOT NULL,
    DADOS        BLOB SUB_TYPE TEXT,
    CONSTRAINT PK_ARQ_AUX PRIMARY KEY (NOMEARQ, CODIGO)
);
