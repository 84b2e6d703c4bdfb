;redcode-standard
;name Odd One Out
;author Tessaro
;assert CORESIZE==8000
; one-shot scanner: SNE compares two cells 10 apart and moves both 20 cells per look, so
; every 10th cell is seen; at the first difference it lays SPL #0 over the 200 cells
; from 30 before the find, then runs a DAT clear forward from the same place that is
; gated in front of the warrior's own lines, so it stops there.
        org    look
gate    dat.f  #0, #0
look    add.f  incr, sc
sc      sne.i  $20, $30
        jmp.b  look, $0
        mov.ab sc, gate
        add.ab #sc-gate-30, gate
sclr    mov.i  sbomb, >gate
        djn.b  sclr, #200
        sub.ab #200, gate
dclr    mov.i  dbomb, >gate
        jmp.b  dclr, $0
incr    dat.f  #20, #20
sbomb   spl.b  #0, #0
dbomb   dat.f  #0, #0
        end
