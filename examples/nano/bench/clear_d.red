;redcode-nano
;name Clear D
;author Tessaro
;assert CORESIZE==80
; SPL bomber/clear: an SPL line feeds processes into MOV lines and a DJN (or JMP) loop
; that bomb through moving pointers (the stone-and-clear mix of the nano hill).
; Evolved by tessaro (main at 4d20a0e, the build before the new bench) as Evo 4509 of a
; 29-minute run of the nano example with hint-sca 4000 and hill rounds 142,
; hill save 1, threads 1, on one core, ended 23:22 UTC 25 Dec 2026 (evolved 23:08:00);
; origin Stone 4322, generation 1126. Chosen by an all-positions
; round robin of 190 strong species of six such runs, one per lineage and kind.
spl    # 65 ,> 37
mov    @ -1 ,{ 74
mov.i  $ 3 ,{ -2
djn.x  $ -1 ,@ -1
add.f  $ 19 ,{ 4
end
