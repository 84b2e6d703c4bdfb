;redcode-nano
;name Paper E
;author Tessaro
;assert CORESIZE==80
; Paper (replicator): SPL #0 makes processes that copy the code forward with MOV }-1, }1
; and spread the copies with a second SPL.
; Evolved by tessaro (main at 4d20a0e, the build before the new bench) as Evo 4984 of a
; 29-minute run of the nano example with hillsize 20,
; hill save 1, threads 1, on one core, ended 23:22 UTC 25 Dec 2026 (evolved 23:17:15);
; origin Paper 4984, generation 0. Chosen by an all-positions
; round robin of 190 strong species of six such runs, one per lineage and kind.
spl.b  # 0 ,> -11
mov.i  } -1 ,} 1
spl.b  < 17 ,{ -9
mov.i  * 36 ,@ -39
dat.f  $ 0 ,$ 0
end
