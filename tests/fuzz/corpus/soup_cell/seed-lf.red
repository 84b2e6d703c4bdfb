;origin x
;generation 2.5
mov.i  * 1 ,> 2
add.ab # 9 ,$ 9
