# What the session reads is never written and what it writes is never read;
# nothing that could block is opened.
redirect /dev/stdin
copy -ifn /dev/stdin -ofn /dev/stdout
redirect /dev/stderr
redirect out.txt
cat out.txt
copy -ifn fifo -ofn x
copy -ifn /dev/stdin -ofn out.txt
restore
copy -ifn /dev/stdin -ofn fifo
rm fifo
cd out.txt
mint 5
