split a,b,c
