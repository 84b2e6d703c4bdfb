;redcode-nano
;name SPL Paper
;author Tessaro
;assert CORESIZE==80
; Paper (replicator), written by hand: one SPL $1 makes two processes; each
; spawns a copy 7 cells on and copies the code there with moving pointers.
        spl.b  $1, #0
silk    spl.b  @0, >7
        mov.i  }-1, >-1
        mov.i  $1, <-3
        jmp.b  $-2, #0
end
