;redcode-standard
;name Plain Dwarf
;author Tessaro
;assert CORESIZE==8000
; stone: the smallest bomber, four lines; drops copies of its own DAT pointer every 2004
; cells (a mod-4 pattern) forever; the only cell of its own it ever hits is that DAT.
step    equ    2004
        org    loop
loop    add.ab #step, ptr
        mov.i  ptr, @ptr
        jmp.b  loop, $0
ptr     dat.f  #0, #0
        end
