# Refusals that say what is wrong with the words given.
setdef a
setdef a b c
defs x
defs -x
mint -from 2 -to
help x y
mint 3 -oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo 2
# Unknown commands: a guess two edits away for long names, none for help's word.
expnad x
help abcd
# Names are found whatever their case; an unknown option is skipped with a warning.
MINT 3 -to 2
mint 3 -too 2
# Numbers: a width pads and never cuts, sized constants are read without -from,
# values past INT_MAX and widths past 4096 are refused.
mint 12345 -width 3
mint 255 -to 16 -width 4 -prefix
mint 8'hFF
mint 4'b1010 -to 16 -prefix
bits 'hA
mint 4'd9
range x -from 3000000000 -to 3000000001
range x -to 2147483648
mint 1 -to 99999999999999999999999
mint 1 -width 4097
# At most 100000 names, and 4096 digits.
range d -to 100000
redirect /dev/null
range d -from 5 -to 100004
mint 1 -width 4096
restore
# A file that fails to read fails its command.
cat /proc/self/mem
