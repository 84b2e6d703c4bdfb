;redcode-nano
;name Clear R
;author Tessaro
;assert CORESIZE==80
; D-clear: SPL processes drive a DAT clear forward through a pointer, the DJN decrementing.
; Evolved by tessaro (main at 4d20a0e, the build before the new bench) as Evo 17597 of a
; 29-minute run of the nano example with Mutation 0 (no soup) and hillsize 15,
; hill save 1, threads 1, on one core, ended 23:22 UTC 25 Dec 2026 (evolved 23:20:19);
; origin Stone 17597, generation 0. Chosen by an all-positions
; round robin of 190 strong species of six such runs, one per lineage and kind.
spl.b  # 26 ,* 13
mov.i  $ 2 ,> -1
djn.f  $ -1 ,> -2
dat.f  < 1 ,$ 4
dat.f  $ 0 ,$ 0
end
