;redcode-nano
;name Clear G
;author Tessaro
;assert CORESIZE==80
; SPL bomber/clear: an SPL line feeds processes into MOV lines and a DJN (or JMP) loop
; that bomb through moving pointers (the stone-and-clear mix of the nano hill).
; Evolved by tessaro (main at 4d20a0e, the build before the new bench) as Evo 3245 of a
; 29-minute run of the nano example with hillsize 20,
; hill save 1, threads 1, on one core, ended 23:22 UTC 25 Dec 2026 (evolved 23:04:03);
; origin Stone 2606, generation 3773. Chosen by an all-positions
; round robin of 190 strong species of six such runs, one per lineage and kind.
spl    # -4 ,> 50
mov    { -2 ,{ -1
mov    > 50 ,< -2
djn.b  $ -2 ,< -3
mov    { 59 ,# 2
end
