-- charset WIN1252
-- Schema of the year's accounting database ZELT<year>.FDB (demo installation and test fixtures).
-- The database itself is created by the program with DEFAULT CHARACTER SET WIN1252; this file
-- only creates its objects. Statements end with ";" (procedure bodies with "^" under SET TERM).
-- Money is NUMERIC(15,2); flags are CHAR(1); codes and texts are VARCHAR in WIN1252.
-- Foreign keys are kept to parent/child pairs that every row has; joins that the exports
-- treat as optional (supplier, unit, source of funds, category, bank account of a transfer...)
-- carry no foreign key, so that faulty demo rows can exist.

-- ---------------------------------------------------------------------------------------------
-- Client, entities, suite parameters
-- ---------------------------------------------------------------------------------------------

-- The client (the municipality or body that keeps the books). Exactly one row: several queries
-- read it as a scalar subquery, so the key column only admits the value 1.
CREATE TABLE CADCLI (
    REGISTRO     SMALLINT DEFAULT 1 NOT NULL,
    MEXER        VARCHAR(4),
    CLNT1        VARCHAR(100),
    EST          CHAR(2),
    ENDERE       VARCHAR(100),
    CGC          VARCHAR(18),
    EMPRESA      INTEGER,
    FORMATO_EMP  CHAR(1),
    PCASP        CHAR(1),
    BLOQBANCO    CHAR(1),
    BLOQNOME     VARCHAR(60),
    BLOQMSG      VARCHAR(255),
    CID          VARCHAR(60),
    PREN         VARCHAR(60),
    PRE          VARCHAR(60),
    CONSTRAINT PK_CADCLI PRIMARY KEY (REGISTRO),
    CONSTRAINT CHK_CADCLI_UNICO CHECK (REGISTRO = 1)
);

-- Accounting entities. EMPRESA, CODAUDESP and TIPO are numbers; the queries also compare them
-- with quoted literals, which Firebird converts.
CREATE TABLE TABEMPRESA (
    EMPRESA      INTEGER NOT NULL,
    NOME         VARCHAR(100),
    CODAUDESP    INTEGER,
    TIPO         SMALLINT,
    ENDERECO     VARCHAR(100),
    BAIRRO       VARCHAR(60),
    TRAVA        DATE,
    TRAVADIARIO  DATE,
    CONTA_MATRIZ VARCHAR(20),
    CONSTRAINT PK_TABEMPRESA PRIMARY KEY (EMPRESA)
);
CREATE INDEX IDX_TABEMPRESA_CODAUDESP ON TABEMPRESA (CODAUDESP);

-- Suite parameters, read on one error path of the database-error translation.
CREATE TABLE CONFIG_ZELT (
    MODULO       VARCHAR(30) NOT NULL,
    PARAMETRO    VARCHAR(60) NOT NULL,
    VALOR        VARCHAR(255),
    CONSTRAINT PK_CONFIG_ZELT PRIMARY KEY (MODULO, PARAMETRO)
);

-- Budget parameters: at most one row (read as a scalar subquery).
CREATE TABLE PARAMORC (
    REGISTRO     SMALLINT DEFAULT 1 NOT NULL,
    LEI          VARCHAR(20),
    CONSTRAINT PK_PARAMORC PRIMARY KEY (REGISTRO),
    CONSTRAINT CHK_PARAMORC_UNICO CHECK (REGISTRO = 1)
);

-- ---------------------------------------------------------------------------------------------
-- Budget structure and name tables
-- ---------------------------------------------------------------------------------------------

CREATE TABLE TABPODER (
    PODER        VARCHAR(5) NOT NULL,
    NOME         VARCHAR(100),
    CONSTRAINT PK_TABPODER PRIMARY KEY (PODER)
);

CREATE TABLE TABORGAO (
    PODER        VARCHAR(5) NOT NULL,
    ORGAO        VARCHAR(5) NOT NULL,
    NOME         VARCHAR(100),
    CONSTRAINT PK_TABORGAO PRIMARY KEY (PODER, ORGAO)
);

-- Budget units. CODTCE and SAGRES_ATO hold the whole item chosen in the editor
-- ("2 Prefeitura Municipal/Secretarias", "1 Lei"); readers take the first character.
CREATE TABLE TABUNIDADE (
    CODLO        VARCHAR(10) NOT NULL,
    NOME         VARCHAR(100),
    CODAUDESP    VARCHAR(10),
    CODTCE       VARCHAR(60),
    SAGRES_NOME  VARCHAR(100),
    SAGRES_CPF   VARCHAR(14),
    SAGRES_ATO   VARCHAR(40),
    PODER        VARCHAR(5),
    ORGAO        VARCHAR(5),
    UNIDADE      VARCHAR(5),
    DT_INSERIR   DATE,
    CONSTRAINT PK_TABUNIDADE PRIMARY KEY (CODLO)
);
CREATE INDEX IDX_TABUNIDADE_POU ON TABUNIDADE (PODER, ORGAO, UNIDADE);
CREATE INDEX IDX_TABUNIDADE_DT_INSERIR ON TABUNIDADE (DT_INSERIR);

-- Budget of each unit per entity (no NOME column: a lookup names NOME unqualified beside it).
CREATE TABLE DESORC (
    CODLO        VARCHAR(10),
    EMPRESA      INTEGER,
    VALOR        NUMERIC(15,2)
);
CREATE INDEX IDX_DESORC_CODLO ON DESORC (CODLO);

CREATE TABLE TABPROGRAMA (
    PROGRAMA     VARCHAR(6) NOT NULL,
    NOME         VARCHAR(100),
    OBJ_MILENIO  INTEGER,
    DT_INSERIR   DATE,
    CONSTRAINT PK_TABPROGRAMA PRIMARY KEY (PROGRAMA)
);

-- Programmes of the multi-year plan (no DT_INSERIR and no NOME: lookups name them unqualified).
CREATE TABLE PPATABPROGRAMAS (
    PROGRAMA     VARCHAR(6) NOT NULL,
    OBJETIVOS    VARCHAR(2000),
    CONSTRAINT PK_PPATABPROGRAMAS PRIMARY KEY (PROGRAMA)
);

-- Actions. TIPO: '1' project, '2' activity, '3'/'4' special operation.
CREATE TABLE TABPROJATIV (
    PROJATIV     VARCHAR(6) NOT NULL,
    NOME         VARCHAR(100),
    TIPO         CHAR(1),
    INDICADOR    VARCHAR(255),
    UNIDADE      VARCHAR(30),
    DT_INSERIR   DATE,
    CONSTRAINT PK_TABPROJATIV PRIMARY KEY (PROJATIV)
);

CREATE TABLE TABACAO (
    PROJATIV     VARCHAR(6) NOT NULL,
    ACAO         VARCHAR(6) NOT NULL,
    NOME         VARCHAR(100),
    CONSTRAINT PK_TABACAO PRIMARY KEY (PROJATIV, ACAO)
);

CREATE TABLE TABFUNCAOSUBFUNCAO (
    FUNCAO       VARCHAR(3) NOT NULL,
    SUBFUNCAO    VARCHAR(4) NOT NULL,
    CONTA_MATRIZ VARCHAR(20),
    CONSTRAINT PK_TABFUNCAOSUBFUNCAO PRIMARY KEY (FUNCAO, SUBFUNCAO)
);

-- Economic categories of the suite. CATEC is dotted "c.g.mm.ee.dd"; COD_TCE is the court code
-- "c.g.mm.ee.ss" written by the category mapping (keyed on ELEMENTO and DESDOBRO).
CREATE TABLE TABCATEC (
    CATEC        VARCHAR(12) NOT NULL,
    CATEGORIA    VARCHAR(1),
    GRUPO        VARCHAR(1),
    MODALIDADE   VARCHAR(2),
    ELEMENTO     VARCHAR(2),
    DESDOBRO     VARCHAR(2),
    NOME         VARCHAR(60),
    COD_TCE      VARCHAR(14),
    CONTA_MATRIZ VARCHAR(20),
    CONSTRAINT PK_TABCATEC PRIMARY KEY (CATEC)
);
CREATE INDEX IDX_TABCATEC_ELEM_DESD ON TABCATEC (ELEMENTO, DESDOBRO);
CREATE INDEX IDX_TABCATEC_CLASSE ON TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO);

-- Category rules of one state's engine (never called for this court).
CREATE TABLE TABCATEC_SUB (
    CATECSUB        VARCHAR(20) NOT NULL,
    VALIDO          CHAR(1),
    IMPORTADO       CHAR(1),
    EMPENHO_DEBITO  VARCHAR(2000),
    EMPENHO_CREDITO VARCHAR(2000),
    CONTA_VARIACAO  VARCHAR(20),
    CONTA_COMPETEN  VARCHAR(20),
    CONSTRAINT PK_TABCATEC_SUB PRIMARY KEY (CATECSUB)
);

-- Sources of funds: name tables and application links.
CREATE TABLE FONINDUSO (
    FONINDUSO    VARCHAR(2) NOT NULL,
    DESCRICAO    VARCHAR(100),
    CONSTRAINT PK_FONINDUSO PRIMARY KEY (FONINDUSO)
);

CREATE TABLE FONGRUPO (
    FONGRUPO     VARCHAR(3) NOT NULL,
    FONGRUPODESC VARCHAR(100),
    CONSTRAINT PK_FONGRUPO PRIMARY KEY (FONGRUPO)
);

CREATE TABLE FONCODIGO (
    FONGRUPO      VARCHAR(3) NOT NULL,
    FONCODIGO     VARCHAR(4) NOT NULL,
    FONCODIGODESC VARCHAR(100),
    CONSTRAINT PK_FONCODIGO PRIMARY KEY (FONGRUPO, FONCODIGO)
);

CREATE TABLE VINGRUPO (
    VINGRUPO     VARCHAR(3) NOT NULL,
    VINGRUPONOME VARCHAR(100),
    CONSTRAINT PK_VINGRUPO PRIMARY KEY (VINGRUPO)
);

-- VINCODIGO_TCE: the court's fund-source code (two digits in the court's table).
CREATE TABLE VINCODIGO (
    VINGRUPO      VARCHAR(3) NOT NULL,
    VINCODIGO     VARCHAR(3) NOT NULL,
    VINCODIGONOME VARCHAR(100),
    VINCODIGO_TCE VARCHAR(6),
    CONSTRAINT PK_VINCODIGO PRIMARY KEY (VINGRUPO, VINCODIGO)
);

-- ---------------------------------------------------------------------------------------------
-- Charts of accounts
-- ---------------------------------------------------------------------------------------------

CREATE TABLE CONPLA (
    BALCO        VARCHAR(20) NOT NULL,
    TITCO        VARCHAR(100),
    DT_INSERIR   DATE,
    CONSTRAINT PK_CONPLA PRIMARY KEY (BALCO)
);

CREATE TABLE CONPLA_ZELT (
    BALCO        VARCHAR(20) NOT NULL,
    TITCO        VARCHAR(100),
    DT_INSERIR   DATE,
    CONSTRAINT PK_CONPLA_ZELT PRIMARY KEY (BALCO)
);

-- Court chart: ESPECIFIC begins with the current-account type "(n)"; blank = type 0.
CREATE TABLE CONPLA_TCE (
    BALCO                   VARCHAR(20) NOT NULL,
    TITCO                   VARCHAR(100),
    ESPECIFIC               VARCHAR(100),
    IDENTIFICADOR_SUP_FINAN CHAR(1),
    CONSTRAINT PK_CONPLA_TCE PRIMARY KEY (BALCO)
);

-- ---------------------------------------------------------------------------------------------
-- Expenditure: entries, budget changes, decrees, suppliers, commitments, liquidations
-- ---------------------------------------------------------------------------------------------

-- Expense entries. EXTRA 'N' budgetary / 'S' extra-budget; BALCO '3211%' = prior-year
-- commitments. COD_TCE/BALCO_TCE/EXP_TCE are the court columns of the extra-budget mapping.
CREATE TABLE DESDIS (
    FICHA        INTEGER NOT NULL,
    EMPRESA      INTEGER,
    FUNCAO       VARCHAR(3),
    SUBFUNCAO    VARCHAR(4),
    PROGRAMA     VARCHAR(6),
    PROJATIV     VARCHAR(6),
    ACAO         VARCHAR(6),
    CODLO        VARCHAR(10),
    PODER        VARCHAR(5),
    ORGAO        VARCHAR(5),
    UNIDADE      VARCHAR(5),
    CFPRO        VARCHAR(30),
    EXTRA        CHAR(1),
    BALCO        VARCHAR(20),
    CATEC        VARCHAR(12),
    CATEGORIA    VARCHAR(1),
    GRUPO        VARCHAR(1),
    MODALIDADE   VARCHAR(2),
    ELEMENTO     VARCHAR(2),
    DESDOBRO     VARCHAR(2),
    CREDITO      VARCHAR(2),
    DOTAC        NUMERIC(15,2),
    ESPECIAL     VARCHAR(10),
    FONINDUSO    VARCHAR(2),
    FONGRUPO     VARCHAR(3),
    FONCODIGO    VARCHAR(4),
    VINGRUPO     VARCHAR(3),
    VINCODIGO    VARCHAR(3),
    COD_TCE      VARCHAR(18),
    BALCO_TCE    VARCHAR(15),
    EXP_TCE      CHAR(1),
    FICHA_EXTRA  INTEGER,
    RPROC        CHAR(1),
    DT_INSERIR   DATE,
    CONSTRAINT PK_DESDIS PRIMARY KEY (FICHA)
);
CREATE INDEX IDX_DESDIS_EMPRESA ON DESDIS (EMPRESA);
CREATE INDEX IDX_DESDIS_CODLO ON DESDIS (CODLO);
CREATE INDEX IDX_DESDIS_BALCO ON DESDIS (BALCO);
CREATE INDEX IDX_DESDIS_FICHA_EXTRA ON DESDIS (FICHA_EXTRA, EMPRESA);

CREATE TABLE CADDECRETO (
    DECRETO      INTEGER NOT NULL,
    LEI          VARCHAR(20),
    DTLAN        DATE,
    CONSTRAINT PK_CADDECRETO PRIMARY KEY (DECRETO)
);
CREATE INDEX IDX_CADDECRETO_DTLAN ON CADDECRETO (DTLAN);

-- Budget-change rows of an expense entry. IE: kind of change (1-5, 8, 9); NLANC: entry order.
CREATE TABLE DESALD (
    NLANC        INTEGER NOT NULL,
    FICHA        INTEGER NOT NULL,
    DECRETO      INTEGER,
    IE           SMALLINT,
    VALOR        NUMERIC(15,2),
    DTLAN        DATE,
    CONSTRAINT PK_DESALD PRIMARY KEY (NLANC),
    CONSTRAINT FK_DESALD_DESDIS FOREIGN KEY (FICHA) REFERENCES DESDIS (FICHA)
);
CREATE INDEX IDX_DESALD_DTLAN ON DESALD (DTLAN);
CREATE INDEX IDX_DESALD_DECRETO ON DESALD (DECRETO);

-- Suppliers. INSMF: CPF/CNPJ as typed, with punctuation (14 = CPF, 18 = CNPJ).
CREATE TABLE DESFOR (
    CODIF        INTEGER NOT NULL,
    INSMF        VARCHAR(20),
    NOME         VARCHAR(100),
    CONSTRAINT PK_DESFOR PRIMARY KEY (CODIF)
);
CREATE INDEX IDX_DESFOR_INSMF ON DESFOR (INSMF);

CREATE TABLE CADLIC (
    NUMLIC       INTEGER NOT NULL,
    TIPO         VARCHAR(2),
    CONSTRAINT PK_CADLIC PRIMARY KEY (NUMLIC)
);

CREATE TABLE CADLICITACAO (
    NLICITACAO   BIGINT NOT NULL,
    MODLIC       VARCHAR(4),
    CARONA       CHAR(1),
    LICITACAO    VARCHAR(15),
    NUMLIC       INTEGER,
    CONSTRAINT PK_CADLICITACAO PRIMARY KEY (NLICITACAO)
);

CREATE TABLE CADOBRA (
    SEQUENCIAL   INTEGER NOT NULL,
    NUMEROTCE    VARCHAR(10),
    NUMERO       VARCHAR(10),
    CONSTRAINT PK_CADOBRA PRIMARY KEY (SEQUENCIAL)
);

-- Commitments and their child rows. A child row (reversal or cancellation with VADEM < 0,
-- reinforcement with REFORCO = 'S') points to its commitment by PKEMPA. NEMPG holds digits.
CREATE TABLE DESPES (
    PKEMP         INTEGER NOT NULL,
    PKEMPA        INTEGER,
    NEMPG         VARCHAR(8),
    FICHA         INTEGER NOT NULL,
    CATEGORIA     VARCHAR(1),
    GRUPO         VARCHAR(1),
    MODALIDADE    VARCHAR(2),
    ELEMENTO      VARCHAR(2),
    DESDOBRO      VARCHAR(2),
    CATEC         VARCHAR(12),
    CATEC_ANT     VARCHAR(12),
    PROCLIC       VARCHAR(20),
    NUMLIC        BIGINT,
    DT_INSERIR    DATE,
    TPEM          VARCHAR(2),
    DATAE         DATE,
    VADEM         NUMERIC(15,2),
    PRODU         VARCHAR(2000),
    CODIF         INTEGER,
    CODOBRA       INTEGER,
    VINGRUPO      VARCHAR(3),
    VINCODIGO     VARCHAR(3),
    DTLIQ         DATE,
    CODLO_ANT     VARCHAR(10),
    CFPRO_ANT     VARCHAR(30),
    ENVIOU_TCE    CHAR(1),
    PRECATORIO    CHAR(1),
    BALCO_DEBITO  VARCHAR(15),
    BALCO_CREDITO VARCHAR(15),
    REFORCO       CHAR(1),
    CONSTRAINT PK_DESPES PRIMARY KEY (PKEMP),
    CONSTRAINT FK_DESPES_DESDIS FOREIGN KEY (FICHA) REFERENCES DESDIS (FICHA)
);
CREATE INDEX IDX_DESPES_DATAE ON DESPES (DATAE);
CREATE INDEX IDX_DESPES_PKEMPA ON DESPES (PKEMPA);
CREATE INDEX IDX_DESPES_NEMPG ON DESPES (NEMPG);
CREATE INDEX IDX_DESPES_CODIF ON DESPES (CODIF);
CREATE INDEX IDX_DESPES_CATEC ON DESPES (CATEC);
CREATE INDEX IDX_DESPES_CATEC_ANT ON DESPES (CATEC_ANT);

-- Liquidation events (sub-commitments). A reversal is a row with a negative VADEM whose
-- NUMSUBA names the liquidation it reverses. VIEWLIQ is a view of this table.
CREATE TABLE DESSUB (
    PKEMP           INTEGER NOT NULL,
    NUMSUB          INTEGER NOT NULL,
    NUMSUBA         INTEGER,
    DOC             VARCHAR(20),
    DATAE           DATE,
    VADEM           NUMERIC(15,2),
    PRODU           VARCHAR(1000),
    TCMCE_TIPOFOLHA VARCHAR(10),
    ENVIOU_TCE      CHAR(1),
    CONSTRAINT PK_DESSUB PRIMARY KEY (PKEMP, NUMSUB),
    CONSTRAINT FK_DESSUB_DESPES FOREIGN KEY (PKEMP) REFERENCES DESPES (PKEMP)
);
CREATE INDEX IDX_DESSUB_DATAE ON DESSUB (DATAE);
CREATE INDEX IDX_DESSUB_TIPOFOLHA ON DESSUB (TCMCE_TIPOFOLHA);

-- Invoices of a liquidation. NFE_CHAVE_ACESSO exists in this table only: the liquidation query
-- names it unqualified.
CREATE TABLE NOTA (
    ID               INTEGER NOT NULL,
    PKEMP            INTEGER NOT NULL,
    NUMSUB           INTEGER NOT NULL,
    NOTA             VARCHAR(20),
    SERIE            VARCHAR(10),
    DTLAN            DATE,
    VALOR            NUMERIC(15,2),
    TIPO_PB          VARCHAR(10),
    NFE_CHAVE_ACESSO VARCHAR(44),
    CONSTRAINT PK_NOTA PRIMARY KEY (ID),
    CONSTRAINT FK_NOTA_DESSUB FOREIGN KEY (PKEMP, NUMSUB) REFERENCES DESSUB (PKEMP, NUMSUB)
);

-- ---------------------------------------------------------------------------------------------
-- Treasury: bank accounts, payment orders and their split, cheques, transfers
-- ---------------------------------------------------------------------------------------------

-- Bank (current) accounts. BALCO '3111%' = cash account.
CREATE TABLE DESCON (
    CONTA        VARCHAR(20) NOT NULL,
    AGENCIA      VARCHAR(10),
    BANCO        VARCHAR(5),
    CONTAC       VARCHAR(20),
    RECUR        VARCHAR(100),
    EMPRESA      INTEGER,
    BALCO        VARCHAR(20),
    BALCO_TCE    VARCHAR(15),
    VINGRUPO     VARCHAR(3),
    VINCODIGO    VARCHAR(3),
    DATA_ENCERRA DATE,
    DTLAN        DATE,
    DT_INSERIR   DATE,
    CONSTRAINT PK_DESCON PRIMARY KEY (CONTA)
);
CREATE INDEX IDX_DESCON_EMPRESA ON DESCON (EMPRESA);
CREATE INDEX IDX_DESCON_DT_INSERIR ON DESCON (DT_INSERIR);

-- Detail lines of a bank account (court ledger account, source of funds, opening balance).
CREATE TABLE DESCON_DETALHE (
    CONTA        VARCHAR(20) NOT NULL,
    CONTAD       INTEGER NOT NULL,
    BALCO_TCE    VARCHAR(15),
    VINGRUPO     VARCHAR(3),
    VINCODIGO    VARCHAR(3),
    SALDOINICIAL NUMERIC(15,2),
    DATA_ENCERRA DATE,
    CONSTRAINT UNQ1_DESCON_DETALHE UNIQUE (CONTA, CONTAD),
    CONSTRAINT FK_DESCON_DETALHE_DESCON FOREIGN KEY (CONTA) REFERENCES DESCON (CONTA)
);

-- Payment orders (no ID column: the split check names RATEIO_PAGAMENTO's ID unqualified).
CREATE TABLE ORDPAG (
    ORDPG        INTEGER NOT NULL,
    PRODU        VARCHAR(1000),
    COMP         CHAR(1),
    DTPAG        DATE,
    CONSTRAINT PK_ORDPAG PRIMARY KEY (ORDPG)
);
CREATE INDEX IDX_ORDPAG_DTPAG ON ORDPAG (DTPAG);

-- Split of each payment order over commitments and liquidations. CHEQN 'DESCONTO' marks a
-- deduction row; a negative VALOR is a reversal. NEMPG and NUMSUB hold digits.
CREATE TABLE RATEIO_PAGAMENTO (
    ID           INTEGER NOT NULL,
    ORDPG        INTEGER NOT NULL,
    ORDPGSEQ     INTEGER,
    PKEMP        INTEGER,
    NEMPG        VARCHAR(8),
    NUMSUB       INTEGER,
    DTLAN        DATE,
    CONTA        VARCHAR(20),
    CONTAD       INTEGER,
    CHEQN        VARCHAR(15),
    VALOR        NUMERIC(15,2),
    EMPRESA      INTEGER,
    CONSTRAINT PK_RATEIO_PAGAMENTO PRIMARY KEY (ID),
    CONSTRAINT FK_RATEIO_PAGAMENTO_ORDPAG FOREIGN KEY (ORDPG) REFERENCES ORDPAG (ORDPG)
);
CREATE INDEX IDX_RATEIO_PAGAMENTO_DTLAN ON RATEIO_PAGAMENTO (DTLAN);
CREATE INDEX IDX_RATEIO_PAGAMENTO_EMPRESA ON RATEIO_PAGAMENTO (EMPRESA);
CREATE INDEX IDX_RATEIO_PAGAMENTO_PKEMP ON RATEIO_PAGAMENTO (PKEMP, NUMSUB);
CREATE INDEX IDX_RATEIO_PAGAMENTO_CONTA ON RATEIO_PAGAMENTO (CONTA, CONTAD);

-- Cheques of a payment order.
CREATE TABLE CHEQORD (
    ORDPG        INTEGER NOT NULL,
    CHEQN        VARCHAR(15) NOT NULL,
    CONSTRAINT PK_CHEQORD PRIMARY KEY (ORDPG, CHEQN),
    CONSTRAINT FK_CHEQORD_ORDPAG FOREIGN KEY (ORDPG) REFERENCES ORDPAG (ORDPG)
);

-- Transfers between entities (signed amount).
CREATE TABLE TRANSFENTIDADE (
    ID              INTEGER NOT NULL,
    ENTIDADEORIGEM  INTEGER,
    ENTIDADEDESTINO INTEGER,
    CONTAORIGEM     VARCHAR(20),
    CONTADESTINO    VARCHAR(20),
    VALOR           NUMERIC(15,2),
    DTLAN           DATE,
    CONSTRAINT PK_TRANSFENTIDADE PRIMARY KEY (ID)
);
CREATE INDEX IDX_TRANSFENTIDADE_DTLAN ON TRANSFENTIDADE (DTLAN);

-- Stand-in sources of the reconciliation procedure CONCILIA: the book and statement balances
-- of an account as of a date, and the pending reconciliation items (groups 1 to 4; 1 and 3 are
-- added to the book balance, 2 and 4 deducted). An item is pending from DTLAN until DTBAIXA.
CREATE TABLE CONCILIACAO_SALDO (
    CONTA          VARCHAR(20) NOT NULL,
    DTSALDO        DATE NOT NULL,
    SALDO_CONTABIL NUMERIC(15,2),
    SALDO_EXTRATO  NUMERIC(15,2),
    CONSTRAINT PK_CONCILIACAO_SALDO PRIMARY KEY (CONTA, DTSALDO)
);

CREATE TABLE CONCILIACAO_ITEM (
    ID           INTEGER NOT NULL,
    CONTA        VARCHAR(20) NOT NULL,
    GRUPO        SMALLINT NOT NULL,
    NOME         VARCHAR(150),
    DTLAN        DATE,
    CHEQN        VARCHAR(15),
    CREDI        NUMERIC(15,2),
    DEBIT        NUMERIC(15,2),
    DTBAIXA      DATE,
    CONSTRAINT PK_CONCILIACAO_ITEM PRIMARY KEY (ID),
    CONSTRAINT CHK_CONCILIACAO_ITEM_GRUPO CHECK (GRUPO BETWEEN 1 AND 4)
);
CREATE INDEX IDX_CONCILIACAO_ITEM_CONTA ON CONCILIACAO_ITEM (CONTA);

-- ---------------------------------------------------------------------------------------------
-- Revenue
-- ---------------------------------------------------------------------------------------------

-- The suite's revenue codes (CODRE dotted; CODRENUMERO the same code as digits).
CREATE TABLE RECTAB (
    CODRE        VARCHAR(20) NOT NULL,
    TIPO         CHAR(1),
    VALIDO       CHAR(1),
    NOMRE        VARCHAR(150),
    CODRE_ORIGEM VARCHAR(20),
    CODRENUMERO  VARCHAR(20),
    CONTA_MATRIZ VARCHAR(20),
    CONSTRAINT PK_RECTAB PRIMARY KEY (CODRE)
);
CREATE INDEX IDX_RECTAB_CODRENUMERO ON RECTAB (CODRENUMERO);

-- Revenue entries (budget and extra-budget). PREVISAO is the forecast that RECEITA_NIVEL
-- returns as ORCADA_INICIAL. TIPO_RET_PB: retention type '1'..'5'.
CREATE TABLE RECDIS (
    FICHA        INTEGER NOT NULL,
    EMPRESA      INTEGER,
    CODRE        VARCHAR(20),
    COD_TCE      VARCHAR(18),
    VINGRUPO     VARCHAR(3),
    VINCODIGO    VARCHAR(3),
    EXTRA        CHAR(1),
    BALCO        VARCHAR(20),
    BALCO_TCE    VARCHAR(15),
    FICHA_EXTRA  INTEGER,
    EXP_TCE      CHAR(1),
    TIPO_RET_PB  CHAR(1),
    INSS         CHAR(1),
    IRRF         CHAR(1),
    PREV         CHAR(1),
    PREVISAO     NUMERIC(15,2),
    CONSTRAINT PK_RECDIS PRIMARY KEY (FICHA)
);
CREATE INDEX IDX_RECDIS_EMPRESA ON RECDIS (EMPRESA);
CREATE INDEX IDX_RECDIS_CODRE ON RECDIS (CODRE);
CREATE INDEX IDX_RECDIS_FICHA_EXTRA ON RECDIS (FICHA_EXTRA, EMPRESA);

-- Revenue postings. A retention is a receipt tied to a commitment (PKEMP, NUMSUB); a negative
-- VAREC is a reversal; FICHADEDUZ points to the deductions of a revenue entry.
CREATE TABLE RECEIT (
    NLANC        INTEGER NOT NULL,
    FICHA        INTEGER NOT NULL,
    PKEMP        INTEGER,
    NUMSUB       INTEGER,
    DTLAN        DATE,
    VAREC        NUMERIC(15,2),
    FICHADEDUZ   INTEGER,
    TIPOLANC     SMALLINT,
    CONSTRAINT PK_RECEIT PRIMARY KEY (NLANC),
    CONSTRAINT FK_RECEIT_RECDIS FOREIGN KEY (FICHA) REFERENCES RECDIS (FICHA)
);
CREATE INDEX IDX_RECEIT_DTLAN ON RECEIT (DTLAN);
CREATE INDEX IDX_RECEIT_PKEMP ON RECEIT (PKEMP, NUMSUB);
CREATE INDEX IDX_RECEIT_FICHADEDUZ ON RECEIT (FICHADEDUZ);

-- Deductions from the revenue forecast of a revenue entry.
CREATE TABLE RECORC_DEDUCOES (
    FICHA        INTEGER NOT NULL,
    CODRE_REF    VARCHAR(20) NOT NULL,
    CODRE        VARCHAR(20),
    COD_TCE      VARCHAR(18),
    VALOR        NUMERIC(15,2),
    CONSTRAINT PK_RECORC_DEDUCOES PRIMARY KEY (FICHA, CODRE_REF),
    CONSTRAINT FK_RECORC_DEDUCOES_RECDIS FOREIGN KEY (FICHA) REFERENCES RECDIS (FICHA)
);
CREATE INDEX IDX_RECORC_DEDUCOES_COD_TCE ON RECORC_DEDUCOES (COD_TCE);

-- The suite's extra-budget accounts: default court ledger account, title and opening balance
-- (the title and balance feed the RAZAO_EXTRA stand-in).
CREATE TABLE EXTRA (
    EXTRA          INTEGER NOT NULL,
    EMPRESA        INTEGER NOT NULL,
    BALCO_TCE      VARCHAR(15),
    TITCO          VARCHAR(100),
    SALDO_ABERTURA NUMERIC(15,2),
    CONSTRAINT PK_EXTRA PRIMARY KEY (EXTRA, EMPRESA)
);

-- ---------------------------------------------------------------------------------------------
-- Accounting journal for the court
-- ---------------------------------------------------------------------------------------------

-- TIPO is the entry type derived from IE (below 4 '1', below 32 '2', else '3', none '0').
-- It is computed, so a query that joins TABEMPRESA (which has its own TIPO) must qualify it.
CREATE TABLE CONDIA_TCE (
    SEQUENCIA     INTEGER NOT NULL,
    UG            INTEGER,
    IE            SMALLINT,
    DATAE         DATE,
    EVENTO        VARCHAR(10),
    ESTORNO       CHAR(1),
    CHAVE         VARCHAR(30),
    BALCO         VARCHAR(20),
    DISCRI        VARCHAR(1000),
    SEQ_SAGRES    INTEGER,
    NDOC_TIPO     CHAR(1),
    ISF           CHAR(1),
    ANO_DOC       VARCHAR(4),
    CODLO         VARCHAR(10),
    NDOC          VARCHAR(15),
    NUMLIQ        VARCHAR(10),
    CREDI         NUMERIC(15,2),
    DEBIT         NUMERIC(15,2),
    VINGRUPO      VARCHAR(3),
    VINCODIGO     VARCHAR(3),
    CODRE         VARCHAR(20),
    CONTA         VARCHAR(20),
    CDFUNCAO      VARCHAR(3),
    CDSUBFUNCAO   VARCHAR(4),
    CDPROGRAMA    VARCHAR(6),
    CDPROJATIV    VARCHAR(6),
    CDCATEC       VARCHAR(20),
    FORN_IDENT    VARCHAR(20),
    EXERC_COMPET  VARCHAR(4),
    FONGRUPO      VARCHAR(3),
    FONCODIGO     VARCHAR(4),
    FONRO         VARCHAR(10),
    BANCO         VARCHAR(5),
    AGENCIA       VARCHAR(10),
    DVAGENCIA     VARCHAR(2),
    CONTA_XML     VARCHAR(20),
    DVCONTA_XML   VARCHAR(2),
    FORN_TIPO     CHAR(1),
    UO            VARCHAR(10),
    UE            VARCHAR(10),
    DATA_XML      DATE,
    TPEM_NDOC     VARCHAR(2),
    LICIT         VARCHAR(20),
    NUMLIC        VARCHAR(20),
    REGIMEDESPESA VARCHAR(10),
    FONTE_STN     VARCHAR(10),
    CDCATEC_STN   VARCHAR(20),
    TIPO_MSC      VARCHAR(2),
    TIPO          COMPUTED BY (CASE
                      WHEN IE IS NULL THEN '0'
                      WHEN IE < 4 THEN '1'
                      WHEN IE < 32 THEN '2'
                      ELSE '3' END),
    CONSTRAINT PK_CONDIA_TCE PRIMARY KEY (SEQUENCIA)
);
CREATE INDEX IDX_CONDIA_TCE_DATAE ON CONDIA_TCE (DATAE);
CREATE INDEX IDX_CONDIA_TCE_UG_DATAE ON CONDIA_TCE (UG, DATAE);
CREATE INDEX IDX_CONDIA_TCE_SEQ_SAGRES ON CONDIA_TCE (SEQ_SAGRES);
CREATE INDEX IDX_CONDIA_TCE_BALCO ON CONDIA_TCE (BALCO);

-- ---------------------------------------------------------------------------------------------
-- Assets (annex IV)
-- ---------------------------------------------------------------------------------------------

CREATE TABLE PT_CADPATD (
    CODIGO_DES   INTEGER NOT NULL,
    EMPRESA_DES  INTEGER,
    CONSTRAINT PK_PT_CADPATD PRIMARY KEY (CODIGO_DES)
);

CREATE TABLE PT_CADPATS (
    CODIGO_SET     INTEGER NOT NULL,
    CODIGO_DES_SET INTEGER,
    CONSTRAINT PK_PT_CADPATS PRIMARY KEY (CODIGO_SET)
);

CREATE TABLE PT_CADPAT (
    CODIGO_PAT         INTEGER NOT NULL,
    BALCO_PAT          VARCHAR(20),
    DISCR_PAT          VARCHAR(255),
    CHAPA_PAT          VARCHAR(20),
    CODIGO_SET_ATU_PAT INTEGER,
    CONSTRAINT PK_PT_CADPAT PRIMARY KEY (CODIGO_PAT)
);

-- Asset movements: TIPO_MOV 'A' incorporation, 'B' write-off.
CREATE TABLE PT_MOVBEM (
    CODIGO_MOV     INTEGER NOT NULL,
    CODIGO_PAT_MOV INTEGER NOT NULL,
    TIPO_MOV       CHAR(1),
    DATA_MOV       DATE,
    VALOR_MOV      NUMERIC(15,2),
    CONSTRAINT PK_PT_MOVBEM PRIMARY KEY (CODIGO_MOV),
    CONSTRAINT FK_PT_MOVBEM_PT_CADPAT FOREIGN KEY (CODIGO_PAT_MOV) REFERENCES PT_CADPAT (CODIGO_PAT)
);
CREATE INDEX IDX_PT_MOVBEM_DATA ON PT_MOVBEM (DATA_MOV);

-- ---------------------------------------------------------------------------------------------
-- Biddings and the program's own registries
-- ---------------------------------------------------------------------------------------------

CREATE TABLE TCEPI_LICIT (
    EMPRESA      INTEGER NOT NULL,
    NUMERO       VARCHAR(20) NOT NULL,
    MODALIDADE   VARCHAR(10) NOT NULL,
    DATAHOMO     DATE,
    CONSTRAINT PK_TCEPI_LICIT PRIMARY KEY (EMPRESA, NUMERO, MODALIDADE)
);

CREATE TABLE TCEPI_PARTICIPANTES (
    EMPRESA      INTEGER NOT NULL,
    NUMERO       VARCHAR(20) NOT NULL,
    MODALIDADE   VARCHAR(10) NOT NULL,
    DOCUMENTO    VARCHAR(20) NOT NULL,
    CONSTRAINT PK_TCEPI_PARTICIPANTES PRIMARY KEY (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO)
);
CREATE INDEX IDX_TCEPI_PARTICIPANTES_DOC ON TCEPI_PARTICIPANTES (DOCUMENTO);

-- Expense authorisers per entity. UNIDADE is the entity number as text. One row per CPF and
-- entity: a second one is refused by the primary key.
CREATE TABLE TCEPB_ORDENADOR (
    CODIGO          VARCHAR(14) NOT NULL,
    NOME            VARCHAR(100),
    UNIDADE         VARCHAR(10) NOT NULL,
    DTPRESTACAO     DATE,
    DTPRESTACAO_FIM DATE,
    CONSTRAINT PK_TCEPB_ORDENADOR PRIMARY KEY (CODIGO, UNIDADE)
);
CREATE INDEX IDX_TCEPB_ORDENADOR_UNIDADE ON TCEPB_ORDENADOR (UNIDADE);

-- Payroll grouping codes.
CREATE TABLE TCEPB_TIPOFOLHA (
    CODIGO       VARCHAR(10) NOT NULL,
    DESCRICAO    VARCHAR(100),
    DATACAD      DATE,
    CONSTRAINT PK_TCEPB_TIPOFOLHA PRIMARY KEY (CODIGO)
);

-- ---------------------------------------------------------------------------------------------
-- Sequence, views and selectable procedures (stand-ins for the suite's objects)
-- ---------------------------------------------------------------------------------------------

-- Court numbering of the journal; cast to INTEGER by its reader.
CREATE SEQUENCE GEN_CONPLA_SAGRES_ID;

-- Liquidation events: a single-table view, so ENVIOU_TCE can be updated through it.
CREATE VIEW VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, PRODU, TCMCE_TIPOFOLHA, ENVIOU_TCE) AS
SELECT PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, PRODU, TCMCE_TIPOFOLHA, ENVIOU_TCE
FROM DESSUB;

-- Payments: one row per split row of a payment order, with the commitment's expense entry.
CREATE VIEW VIEWVAPAG (PKEMP, FICHA, VAPAG, DTPAG) AS
SELECT R.PKEMP, D.FICHA, R.VALOR, R.DTLAN
FROM RATEIO_PAGAMENTO R
INNER JOIN DESPES D ON D.PKEMP = R.PKEMP;

SET TERM ^ ;

-- One row per revenue entry: its forecast, the net amount collected between the two days and
-- the amount collected from 1 January to the second day. Deduction postings (FICHADEDUZ set)
-- are not collections. Both sums of an entry come from one read of its own postings, through its
-- key (the plan names the key's index: the date and deduction indexes would walk the year's
-- postings for every entry).
CREATE PROCEDURE RECEITA_NIVEL (DATA_INI DATE, DATA_FIM DATE)
RETURNS (FICHA INTEGER, ORCADA_INICIAL NUMERIC(18,2), MES NUMERIC(18,2), ATE_MES NUMERIC(18,2))
AS
DECLARE VARIABLE INICIO_ANO DATE;
BEGIN
    INICIO_ANO = DATEADD(-EXTRACT(YEARDAY FROM DATA_FIM) DAY TO DATA_FIM);
    FOR SELECT R.FICHA, COALESCE(R.PREVISAO, 0)
        FROM RECDIS R
        ORDER BY R.FICHA
        INTO :FICHA, :ORCADA_INICIAL
    DO
    BEGIN
        SELECT COALESCE(SUM(IIF(A.DTLAN >= :DATA_INI, A.VAREC, NULL)), 0),
               COALESCE(SUM(IIF(A.DTLAN >= :INICIO_ANO, A.VAREC, NULL)), 0)
        FROM RECEIT A
        WHERE A.FICHA = :FICHA AND A.FICHADEDUZ IS NULL AND A.DTLAN <= :DATA_FIM
        PLAN (A INDEX (FK_RECEIT_RECDIS))
        INTO :MES, :ATE_MES;
        SUSPEND;
    END
END^

-- Reconciliation of every bank account opened by the day: group 0 the book balance, group 5 the
-- statement balance (both from the latest balance row up to the day; without one, the sum of
-- the detail lines' opening balances), groups 1 to 4 the items still pending on the date of that
-- balance row (on the day itself when there is none), so that the three always belong together.
CREATE PROCEDURE CONCILIA (DIA DATE)
RETURNS (CONTA VARCHAR(20), GRUPO SMALLINT, NOME VARCHAR(150), DTLAN DATE, CHEQN VARCHAR(15),
         CREDI NUMERIC(18,2), DEBIT NUMERIC(18,2), SALDO NUMERIC(18,2))
AS
DECLARE VARIABLE ABERTURA NUMERIC(18,2);
DECLARE VARIABLE CONTABIL NUMERIC(18,2);
DECLARE VARIABLE EXTRATO NUMERIC(18,2);
DECLARE VARIABLE DATA_SALDO DATE;
BEGIN
    FOR SELECT C.CONTA
        FROM DESCON C
        WHERE C.DTLAN IS NULL OR C.DTLAN <= :DIA
        ORDER BY C.CONTA
        INTO :CONTA
    DO
    BEGIN
        SELECT COALESCE(SUM(W.SALDOINICIAL), 0) FROM DESCON_DETALHE W WHERE W.CONTA = :CONTA
        INTO :ABERTURA;
        CONTABIL = NULL;
        EXTRATO = NULL;
        DATA_SALDO = NULL;
        SELECT FIRST 1 S.SALDO_CONTABIL, S.SALDO_EXTRATO, S.DTSALDO
        FROM CONCILIACAO_SALDO S
        WHERE S.CONTA = :CONTA AND S.DTSALDO <= :DIA
        ORDER BY S.DTSALDO DESC
        INTO :CONTABIL, :EXTRATO, :DATA_SALDO;
        DATA_SALDO = COALESCE(DATA_SALDO, DIA);

        GRUPO = 0; NOME = 'SALDO CONTABIL'; DTLAN = NULL; CHEQN = NULL;
        CREDI = 0; DEBIT = 0; SALDO = COALESCE(CONTABIL, ABERTURA);
        SUSPEND;

        FOR SELECT I.GRUPO, I.NOME, I.DTLAN, I.CHEQN, COALESCE(I.CREDI, 0), COALESCE(I.DEBIT, 0)
            FROM CONCILIACAO_ITEM I
            WHERE I.CONTA = :CONTA
              AND (I.DTLAN IS NULL OR I.DTLAN <= :DATA_SALDO)
              AND (I.DTBAIXA IS NULL OR I.DTBAIXA > :DATA_SALDO)
            ORDER BY I.GRUPO, I.DTLAN, I.ID
            INTO :GRUPO, :NOME, :DTLAN, :CHEQN, :CREDI, :DEBIT
        DO
        BEGIN
            SALDO = 0;
            SUSPEND;
        END

        GRUPO = 5; NOME = 'SALDO EXTRATO'; DTLAN = NULL; CHEQN = NULL;
        CREDI = 0; DEBIT = 0; SALDO = COALESCE(EXTRATO, ABERTURA);
        SUSPEND;
    END
END^

-- Commitments still payable on the day: every commitment (VADEM > 0, not a child row) dated up
-- to the day, with VADEM = committed (with its reinforcements and reversals up to the day)
-- minus paid (split rows of the commitment and of its child rows up to the day), when positive.
-- Each commitment's sums are read through its own key (the plans name the key's index), so that
-- no sum walks the year's rows by date: the cost grows with the number of rows, not its square.
CREATE PROCEDURE CALCULA_APAGAR (DIA DATE)
RETURNS (FICHA INTEGER, PKEMP INTEGER, NEMPG VARCHAR(8), VADEM NUMERIC(18,2))
AS
DECLARE VARIABLE EMPENHADO NUMERIC(18,2);
DECLARE VARIABLE FILHOS NUMERIC(18,2);
DECLARE VARIABLE PAGO NUMERIC(18,2);
DECLARE VARIABLE PAGO_FILHOS NUMERIC(18,2);
BEGIN
    FOR SELECT D.FICHA, D.PKEMP, D.NEMPG, COALESCE(D.VADEM, 0)
        FROM DESPES D
        WHERE D.PKEMPA IS NULL AND D.VADEM > 0 AND D.DATAE <= :DIA
        ORDER BY D.PKEMP
        INTO :FICHA, :PKEMP, :NEMPG, :EMPENHADO
    DO
    BEGIN
        SELECT COALESCE(SUM(F.VADEM), 0) FROM DESPES F
        WHERE F.PKEMPA = :PKEMP AND F.DATAE <= :DIA
        PLAN (F INDEX (IDX_DESPES_PKEMPA))
        INTO :FILHOS;
        SELECT COALESCE(SUM(R.VALOR), 0) FROM RATEIO_PAGAMENTO R
        WHERE R.PKEMP = :PKEMP AND R.DTLAN <= :DIA
        PLAN (R INDEX (IDX_RATEIO_PAGAMENTO_PKEMP))
        INTO :PAGO;
        SELECT COALESCE(SUM(R.VALOR), 0)
        FROM DESPES F INNER JOIN RATEIO_PAGAMENTO R ON R.PKEMP = F.PKEMP
        WHERE F.PKEMPA = :PKEMP AND R.DTLAN <= :DIA
        PLAN JOIN (F INDEX (IDX_DESPES_PKEMPA), R INDEX (IDX_RATEIO_PAGAMENTO_PKEMP))
        INTO :PAGO_FILHOS;
        VADEM = EMPENHADO + FILHOS - PAGO - PAGO_FILHOS;
        IF (VADEM > 0) THEN
            SUSPEND;
    END
END^

-- Ledger of the extra-budget accounts in the period: per extra-budget account one opening row
-- (dated the first day, SALDO_INICIAL = opening balance plus the movement before the period),
-- then one row per receipt (CREDI) of an extra-budget revenue entry and per payment (DEBIT) of
-- an extra-budget expense entry. SALDO = SALDO_INICIAL + CREDI - DEBIT of the row. Postings of
-- entries without an extra-budget account come with EXTRA null. The first pattern filters the
-- entity number (as text), the second the ledger account BALCO.
CREATE PROCEDURE RAZAO_EXTRA (PADRAO_EMPRESA VARCHAR(20), PADRAO_BALCO VARCHAR(20),
                              DATA_INI DATE, DATA_FIM DATE)
RETURNS (EMPRESA INTEGER, EXTRA INTEGER, BALCO VARCHAR(20), TITCO VARCHAR(100), DTLAN DATE,
         NOME VARCHAR(150), SALDO_INICIAL NUMERIC(18,2), CREDI NUMERIC(18,2),
         DEBIT NUMERIC(18,2), SALDO NUMERIC(18,2))
AS
DECLARE VARIABLE ABERTURA NUMERIC(18,2);
DECLARE VARIABLE ENTRADAS NUMERIC(18,2);
DECLARE VARIABLE SAIDAS NUMERIC(18,2);
BEGIN
    FOR SELECT X.EMPRESA, X.EXTRA, X.TITCO, COALESCE(X.SALDO_ABERTURA, 0),
               COALESCE((SELECT FIRST 1 R.BALCO FROM RECDIS R
                         WHERE R.FICHA_EXTRA = X.EXTRA AND R.EMPRESA = X.EMPRESA),
                        (SELECT FIRST 1 D.BALCO FROM DESDIS D
                         WHERE D.FICHA_EXTRA = X.EXTRA AND D.EMPRESA = X.EMPRESA))
        FROM EXTRA X
        WHERE CAST(X.EMPRESA AS VARCHAR(20)) LIKE :PADRAO_EMPRESA
        ORDER BY X.EMPRESA, X.EXTRA
        INTO :EMPRESA, :EXTRA, :TITCO, :ABERTURA, :BALCO
    DO
    BEGIN
        IF (COALESCE(BALCO, '') LIKE PADRAO_BALCO) THEN
        BEGIN
            -- The movement before the period, read from the account's own entries down through
            -- their keys (the plans name the indexes; by date, each account would walk the year).
            SELECT COALESCE(SUM(A.VAREC), 0)
            FROM RECDIS R INNER JOIN RECEIT A ON A.FICHA = R.FICHA
            WHERE R.EXTRA = 'S' AND R.FICHA_EXTRA = :EXTRA AND R.EMPRESA = :EMPRESA
              AND A.DTLAN < :DATA_INI
            PLAN JOIN (R INDEX (IDX_RECDIS_FICHA_EXTRA), A INDEX (FK_RECEIT_RECDIS))
            INTO :ENTRADAS;
            -- The payments of VIEWVAPAG, through the view's own tables.
            SELECT COALESCE(SUM(P.VALOR), 0)
            FROM DESDIS D
            INNER JOIN DESPES E ON E.FICHA = D.FICHA
            INNER JOIN RATEIO_PAGAMENTO P ON P.PKEMP = E.PKEMP
            WHERE D.EXTRA = 'S' AND D.FICHA_EXTRA = :EXTRA AND D.EMPRESA = :EMPRESA
              AND P.DTLAN < :DATA_INI
            PLAN JOIN (D INDEX (IDX_DESDIS_FICHA_EXTRA), E INDEX (FK_DESPES_DESDIS),
                       P INDEX (IDX_RATEIO_PAGAMENTO_PKEMP))
            INTO :SAIDAS;
            TITCO = COALESCE((SELECT P.TITCO FROM CONPLA P WHERE P.BALCO = :BALCO), TITCO);
            DTLAN = DATA_INI; NOME = 'SALDO ANTERIOR';
            SALDO_INICIAL = ABERTURA + ENTRADAS - SAIDAS;
            CREDI = 0; DEBIT = 0; SALDO = SALDO_INICIAL;
            SUSPEND;
        END
    END

    FOR SELECT R.EMPRESA, X.EXTRA, R.BALCO, COALESCE(P.TITCO, X.TITCO), A.DTLAN,
               COALESCE(T.NOMRE, 'RECEITA EXTRAORCAMENTARIA'), COALESCE(A.VAREC, 0)
        FROM RECEIT A
        INNER JOIN RECDIS R ON R.FICHA = A.FICHA
        LEFT JOIN EXTRA X ON X.EXTRA = R.FICHA_EXTRA AND X.EMPRESA = R.EMPRESA
        LEFT JOIN CONPLA P ON P.BALCO = R.BALCO
        LEFT JOIN RECTAB T ON T.CODRE = R.CODRE
        WHERE R.EXTRA = 'S' AND A.DTLAN >= :DATA_INI AND A.DTLAN <= :DATA_FIM
          AND CAST(R.EMPRESA AS VARCHAR(20)) LIKE :PADRAO_EMPRESA
          AND COALESCE(R.BALCO, '') LIKE :PADRAO_BALCO
        ORDER BY A.DTLAN, A.NLANC
        INTO :EMPRESA, :EXTRA, :BALCO, :TITCO, :DTLAN, :NOME, :CREDI
    DO
    BEGIN
        SALDO_INICIAL = 0; DEBIT = 0; SALDO = CREDI;
        SUSPEND;
    END

    FOR SELECT D.EMPRESA, X.EXTRA, D.BALCO, COALESCE(P.TITCO, X.TITCO), V.DTPAG,
               COALESCE(SUBSTRING(E.PRODU FROM 1 FOR 150), 'PAGAMENTO EXTRAORCAMENTARIO'),
               COALESCE(V.VAPAG, 0)
        FROM VIEWVAPAG V
        INNER JOIN DESDIS D ON D.FICHA = V.FICHA
        INNER JOIN DESPES E ON E.PKEMP = V.PKEMP
        LEFT JOIN EXTRA X ON X.EXTRA = D.FICHA_EXTRA AND X.EMPRESA = D.EMPRESA
        LEFT JOIN CONPLA P ON P.BALCO = D.BALCO
        WHERE D.EXTRA = 'S' AND V.DTPAG >= :DATA_INI AND V.DTPAG <= :DATA_FIM
          AND CAST(D.EMPRESA AS VARCHAR(20)) LIKE :PADRAO_EMPRESA
          AND COALESCE(D.BALCO, '') LIKE :PADRAO_BALCO
        ORDER BY V.DTPAG
        INTO :EMPRESA, :EXTRA, :BALCO, :TITCO, :DTLAN, :NOME, :DEBIT
    DO
    BEGIN
        SALDO_INICIAL = 0; CREDI = 0; SALDO = -DEBIT;
        SUSPEND;
    END
END^

SET TERM ; ^
