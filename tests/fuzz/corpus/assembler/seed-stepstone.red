;redcode-nano
;name Step Stone
;author Tessaro
;assert CORESIZE==80
; drops the bomb of its last line every 17 cells
        mov.i  $3, @3
        add.ab #17, $2
        jmp.b  $-2, $0
        dat.f  #0, #17
end
