;redcode-nano
;name Paper D
;author Tessaro
;assert CORESIZE==80
; Paper (replicator): SPL #0 makes processes that copy the code forward with MOV }-1, }1
; and spread the copies with a second SPL.
; Evolved by tessaro (main at 4d20a0e, the build before the new bench) as Evo 8118 of a
; 29-minute run of the nano example with hint-sto 4000 and hint-pur 200,
; hill save 1, threads 1, on one core, ended 23:22 UTC 25 Dec 2026 (evolved 23:10:38);
; origin Paper 8044, generation 93. Chosen by an all-positions
; round robin of 190 strong species of six such runs, one per lineage and kind.
spl.ab # 30 ,< 30
mov    } -2 ,} 1
spl.b  < 15 ,< 65
mov    } -28 ,< 72
mov.i  > 30 ,< 53
end
