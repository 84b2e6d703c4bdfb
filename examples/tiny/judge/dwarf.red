;redcode-tiny
;name Tiny Dwarf
;author Tessaro
;assert CORESIZE==800
; bomber: a DAT every 4th cell, its own lines lie between the bombs
loop    add.ab #4, bomb
        mov.i  bomb, @bomb
        jmp.b  loop, $0
bomb    dat.f  #0, #0
        end loop
