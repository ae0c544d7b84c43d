// Tests of the owner-drawn push button's images, cursor, tips and pop-up menu.
