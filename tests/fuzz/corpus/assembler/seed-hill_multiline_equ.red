;redcode-94
;name Macro Box
;author Tessaro
;assert CORESIZE == 8000
twin    equ     mov.i   #1, <-1
        equ     mov.i   #2, <-2
boot    equ     mov.i   {src, {dst
dist    equ     4000
src     equ     (stop+1)
dst     equ     (dist+stop)

start   twin
        boot
        boot
stop    jmp     dst-1,  0
        end     start
