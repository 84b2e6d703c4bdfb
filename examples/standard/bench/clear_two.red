;redcode-standard
;name Two Pass Clear
;author Tessaro
;assert CORESIZE==8000
; core clear: two processes sweep the core forward from the warrior's end with SPL #0
; (anything it passes starts splitting uselessly), and after a short wait a third
; sweeps behind them with DAT and kills the stunned processes; both sweeps are gated in
; front of the warrior's own lines, so they stop there.
        org    start
sgate   dat.f  #0, #12
dgate   dat.f  #0, #12
start   spl.b  dwait, $0
        spl.b  sclr, $0
sclr    mov.i  sbomb, >sgate
        jmp.b  sclr, $0
dwait   djn.b  dwait, #400
dclr    mov.i  dbomb, >dgate
        jmp.b  dclr, $0
sbomb   spl.b  #0, #0
dbomb   dat.f  #0, #0
        end
