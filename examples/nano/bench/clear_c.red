;redcode-nano
;name Clear C
;author Tessaro
;assert CORESIZE==80
; SPL bomber/clear: an SPL line feeds processes into MOV lines and a DJN (or JMP) loop
; that bomb through moving pointers (the stone-and-clear mix of the nano hill).
; Evolved by tessaro (main at 4d20a0e, the build before the new bench) as Evo 6955 of a
; 29-minute run of the nano example with hint-sca 4000 and hill rounds 142,
; hill save 1, threads 1, on one core, ended 23:22 UTC 25 Dec 2026 (evolved 23:20:00);
; origin Stone 6581, generation 1494. Chosen by an all-positions
; round robin of 190 strong species of six such runs, one per lineage and kind.
mov    < 48 ,@ 15
spl.b  # -4 ,@ 44
mov.i  $ -4 ,{ -1
mov    > 51 ,< -2
djn.f  $ -2 ,@ -1
end
