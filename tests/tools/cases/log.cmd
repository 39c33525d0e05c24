# With -intstyle results go to the log only, errors to both; cat sends NUL
# bytes through.
bits 6
redirect run.log
cat f.bin
rm f.bin
