;redcode-nano
;name Clear Q
;author Tessaro
;assert CORESIZE==80
; SPL bomber/clear: an SPL line feeds processes into MOV lines and a DJN (or JMP) loop
; that bomb through moving pointers (the stone-and-clear mix of the nano hill).
; Evolved by tessaro (main at 4d20a0e, the build before the new bench) as Evo 4192 of a
; 29-minute run of the nano example with hillsize 20,
; hill save 1, threads 1, on one core, ended 23:22 UTC 25 Dec 2026 (evolved 23:09:36);
; origin Stone 4137, generation 588. Chosen by an all-positions
; round robin of 190 strong species of six such runs, one per lineage and kind.
mov    $ 62 ,$ 57
mov.i  @ 8 ,< -5
spl.ab # -4 ,{ 1
mov    } 71 ,} -2
djn.f  $ -1 ,} -3
end
