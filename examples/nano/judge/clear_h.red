;redcode-nano
;name Clear H
;author Tessaro
;assert CORESIZE==80
; SPL bomber/clear: an SPL line feeds processes into MOV lines and a DJN (or JMP) loop
; that bomb through moving pointers (the stone-and-clear mix of the nano hill).
; Evolved by tessaro (main at 4d20a0e, the build before the new bench) as Evo 4832 of a
; 29-minute run of the nano example with hillsize 20,
; hill save 1, threads 1, on one core, ended 23:22 UTC 25 Dec 2026 (evolved 23:16:02);
; origin Stone 4768, generation 530. Chosen by an all-positions
; round robin of 190 strong species of six such runs, one per lineage and kind.
spl    # -4 ,> -5
mov    $ 54 ,{ -1
mov    @ 60 ,{ -1
djn.f  $ -1 ,{ -2
djn.f  $ -1 ,{ -1
end
