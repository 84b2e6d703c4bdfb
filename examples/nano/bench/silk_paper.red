;redcode-nano
;name Silk Paper
;author Tessaro
;assert CORESIZE==80
; Paper (replicator), written by hand in the silk style: two SPL $1 make four
; processes, each spawns a copy at the pointer and copies the code there
; with post-incremented pointers; step 12 chosen by a sweep.
        spl.b  $1, #0
        spl.b  $1, #0
silk    spl.b  @0, >12
        mov.i  }silk, >silk
        mov.i  }silk, >silk
end
