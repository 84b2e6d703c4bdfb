;redcode-nano
;name Paper Bomber
;author Tessaro
;assert CORESIZE==80
; Paper and bomber mix: SPL #0 makes processes that copy with MOV }-1, }1, then run
; a DJN that decrements two moving pointers.
; Evolved by tessaro (main at 4d20a0e, the build before the new bench) as Evo 3423 of a
; 29-minute run of the nano example with hint-sca 4000 and hill rounds 142,
; hill save 1, threads 1, on one core, ended 23:22 UTC 25 Dec 2026 (evolved 23:02:14);
; origin Paper 3420, generation 21. Chosen by an all-positions
; round robin of 190 strong species of six such runs, one per lineage and kind.
spl.b  # 0 ,> 26
mov.i  } -1 ,} 1
djn.f  < -38 ,< 65
sne.i  $ 47 ,@ -5
add.ab $ 22 ,$ 49
end
