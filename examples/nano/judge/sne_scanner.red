;redcode-nano
;name SNE Scanner
;author Tessaro
;assert CORESIZE==80
; Scanner, written by hand: compares two cells 3 apart, 5 further each time,
; and on a difference starts a SPL-wall clear from the pointer.
scan    add.f  #5, ptr
        sne.i  @ptr, *ptr
        jmp.b  scan, #0
ptr     spl.b  #0, #3
        mov.i  $3, >ptr
end
