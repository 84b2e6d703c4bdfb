;redcode-standard
;name Even Looker
;author Tessaro
;assert CORESIZE==8000
; SEQ scanner: compares two cells 4000 apart, moving both 12 cells per look (each pass
; sees the cells of one of four classes mod 12 x 2 pointers); at a difference it lays a
; short SPL #0 carpet of three cells on each, and after 330 looks it turns into a gated
; forward DAT clear.
step    equ    12
        org    loop
gate    dat.f  #0, #16
loop    add.f  incr, sc
sc      seq.i  $6, $4006
        jmp.b  hit, $0
cnt     djn.b  loop, #330
        jmp.b  clr, $0
hit     mov.i  sbomb, >sc
        mov.i  sbomb, }sc
        mov.i  sbomb, @sc
        mov.i  sbomb, *sc
        djn.b  loop, cnt
clr     mov.i  dbomb, >gate
        jmp.b  clr, $0
incr    dat.f  #step-1, #step-1
sbomb   spl.b  #0, #0
dbomb   dat.f  #0, #0
        end
