;redcode
;name END start
;author TessaImp;asser1
 t        dat     0
loop       end     loop+1
