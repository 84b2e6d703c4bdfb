;name First
  	;author  a, b
;generation x
;benchscore (none)
