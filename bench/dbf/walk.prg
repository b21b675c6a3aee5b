/* The walks of WalkBench.cpp in Harbour's DBFNTX on the same files: the
   table opened shared with deleted records hidden, seeks of every record
   in the same scattered order, and skips from the first key to the last.
   The index it is given is written by INDEX ON when missing.
   walk <folder> <index> <records> */
REQUEST DBFNTX

PROCEDURE Main( cDir, cIndex, cRecords )
   LOCAL nRecords := Val( cRecords ), nStart, nFound := 0, nVisited := 0, i

   rddSetDefault( "DBFNTX" )
   SET DELETED ON
   IF ! hb_FileExists( cDir + "/" + cIndex )
      USE ( cDir + "/walk.dbf" ) EXCLUSIVE NEW ALIAS W
      INDEX ON ORDNO TO ( cDir + "/" + cIndex )
      CLOSE W
   ENDIF
   USE ( cDir + "/walk.dbf" ) SHARED NEW ALIAS W
   SET INDEX TO ( cDir + "/" + cIndex )

   nStart := hb_SecondsCPU( 3 )
   FOR i := 0 TO nRecords - 1
      IF dbSeek( Key( ( i * 104729 ) % nRecords + 1 ) )
         nFound++
      ENDIF
   NEXT
   ? "seek", cIndex, hb_SecondsCPU( 3 ) - nStart, nFound

   nStart := hb_SecondsCPU( 3 )
   dbGoTop()
   DO WHILE ! Eof()
      nVisited++
      dbSkip()
   ENDDO
   ? "skip", cIndex, hb_SecondsCPU( 3 ) - nStart, nVisited
   CLOSE W
   RETURN

STATIC FUNCTION Key( n )
   RETURN "K" + StrZero( ( n * 7919 ) % 10000019, 7 )
