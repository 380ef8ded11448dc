#!/usr/bin/env python3
"""The peer of the EpiData 4 conversion's bench: a streaming parse of the project's XML with
xml.etree.ElementTree.iterparse that clears each element once read and writes nothing, only
counting the records. Usage: bench/epx-iterparse.py PROJECT.epx"""
import sys
import xml.etree.ElementTree as ET

records = 0
for _, element in ET.iterparse(sys.argv[1], events=("end",)):
    if element.tag.endswith("Record"):
        records += 1
    element.clear()
print(records)
