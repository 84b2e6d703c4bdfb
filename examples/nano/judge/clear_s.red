;redcode-nano
;name Clear S
;author Tessaro
;assert CORESIZE==80
; SPL bomber/clear: an SPL line feeds processes into MOV lines and a DJN (or JMP) loop
; that bomb through moving pointers (the stone-and-clear mix of the nano hill).
; Evolved by tessaro (main at 4d20a0e, the build before the new bench) as Evo 10378 of a
; 29-minute run of the nano example with hint-sto 4000 and hint-pur 200,
; hill save 1, threads 1, on one core, ended 23:22 UTC 25 Dec 2026 (evolved 23:15:59);
; origin Stone 10149, generation 342. Chosen by an all-positions
; round robin of 190 strong species of six such runs, one per lineage and kind.
spl    # 64 ,> 28
mov    $ 24 ,{ -5
mov.i  $ -3 ,{ -2
djn.f  $ -1 ,$ -3
dat.f  } 10 ,* 36
end
