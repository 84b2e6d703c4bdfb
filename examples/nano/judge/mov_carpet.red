;redcode-nano
;name MOV Carpet
;author Tessaro
;assert CORESIZE==80
; SPL-fed MOV carpet: processes from the SPL run three MOV lines that bomb through
; incremented pointers and fall off its end.
; Evolved by tessaro (main at 4d20a0e, the build before the new bench) as Evo 3802 of a
; 29-minute run of the nano example with hillsize 20,
; hill save 1, threads 1, on one core, ended 23:22 UTC 25 Dec 2026 (evolved 23:07:19);
; origin Stone 3648, generation 988. Chosen by an all-positions
; round robin of 190 strong species of six such runs, one per lineage and kind.
mov    > 56 ,$ 38
spl.b  # 27 ,< 0
mov    < 76 ,< -5
mov    < 55 ,{ 1
mov    } 47 ,< -4
end
