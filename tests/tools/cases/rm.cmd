# A link is removed itself, never what it points to.
rm file
rm dangling
rm link
rm /proc/self/status
rm file
