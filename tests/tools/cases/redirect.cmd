# Messages follow the output; redirections left open are closed at the end.
redirect out.txt
mint
restore
redirect a.txt
redirect b.txt
getdef x
