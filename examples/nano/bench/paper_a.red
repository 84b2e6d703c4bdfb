;redcode-nano
;name Paper A
;author Tessaro
;assert CORESIZE==80
; Paper (replicator): SPL #0 makes processes that copy the code forward with MOV }-1, }1
; and spread the copies with a second SPL.
; Evolved by tessaro (main at 4d20a0e, the build before the new bench) as Evo 6425 of a
; 29-minute run of the nano example as shipped (hillsize 10),
; hill save 1, threads 1, on one core, ended 23:22 UTC 25 Dec 2026 (evolved 23:11:28);
; origin Paper 6392, generation 55. Chosen by an all-positions
; round robin of 190 strong species of six such runs, one per lineage and kind.
spl.b  # 0 ,* -21
mov    } -1 ,} 1
spl    < 13 ,> -4
mov.i  $ -5 ,< -3
mov    < 23 ,* 3
end
