-- engine creation: rule sets of the state
select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO from ESTADOS_PCASP where uf = 'PB'
--;
-- engine: first PCASP year of the state
select exerc_inicial from ESTADOS_PCASP where uf = 'PB'
--;
-- engine: expense rule of a category
select * from TABCATEC where CATEC = '33903900' and uf = 'PB' and ano = '2019' 
--;
-- engine: revenue rule of a revenue code
select * from tabreceita where codre = '11120200' and uf = 'PB' and ano = '2019' 
--;
-- engine: counterpart accounts of an event
select GRUPO,CONTA,D_C from GRUPO where EVENTO='8.13-22' AND CONTA LIKE '2%' AND ANO='2018' AND UF = 'PB' ORDER BY GRUPO
--;
-- engine: auxiliary file
select codigo,dados from arq_aux where nomearq = 'PLANO.XML'
--;
-- engine: standard category rows of the year
select categoria c, grupo g, modalidade m, elemento e, desdobro d, tipo from tabcatec where uf = 'ZZ' and ano = '2019' 
--;
