copy -ifn /dev/stdin -ofn /dev/stdout
redirect /dev/stdout
restore
