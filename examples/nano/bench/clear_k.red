;redcode-nano
;name Clear K
;author Tessaro
;assert CORESIZE==80
; SPL bomber/clear: an SPL line feeds processes into MOV lines and a DJN (or JMP) loop
; that bomb through moving pointers (the stone-and-clear mix of the nano hill).
; Evolved by tessaro (main at 4d20a0e, the build before the new bench) as Evo 6194 of a
; 29-minute run of the nano example with hint-sca 4000 and hill rounds 142,
; hill save 1, threads 1, on one core, ended 23:22 UTC 25 Dec 2026 (evolved 23:16:09);
; origin Stone 6123, generation 346. Chosen by an all-positions
; round robin of 190 strong species of six such runs, one per lineage and kind.
spl    { -2 ,} -5
mov.i  $ 2 ,< 3
djn.f  $ -1 ,* 3
dat    } 3 ,> -5
add.f  # 71 ,} 60
end
