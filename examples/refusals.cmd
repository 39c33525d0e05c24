# What duduzu-shell says when a command cannot be done: an error naming the
# line and the reason, after the library's own status line where it gives one.
# The session goes on after each, and ends with exit status 1 because commands
# failed. It works in a scratch directory of its own under $TMPDIR (or /tmp)
# and removes everything it made there before it ends.
tmpdir
mkdir duduzu-refusals
cd duduzu-refusals

# Values the library cannot take.
mint 12x -from 10
compose top -mode 9

# Files: missing ones, a copy without its target, a redirection that cannot
# be opened (it ends only its command: the session goes on).
copy -ifn missing.txt -ofn never.txt
copy -ifn missing.txt
cat missing.txt
redirect no-such-dir/out.log
pwd
rm never.txt

# Rejected parameters (each says why), unknown commands, nothing to restore.
mint
mint 12 -from x
range d 3
mint 12 -prefix 1
mint 12 -to 2 -to 8
mint 12 -to 2 16
cpy -ifn a -ofn b
hlep
?
restore

# Clean up.
cd ..
rmdir duduzu-refusals
