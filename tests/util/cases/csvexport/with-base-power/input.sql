INSERT INTO calculation_lens VALUES ('S1', 'L1', 'M1')
INSERT INTO calculation_material VALUES ('M1', 1.67)
INSERT INTO calculation_basepower VALUES ('S1', 'L1', 4)
INSERT INTO calculation_basepower VALUES ('S2', 'L1', 6)
