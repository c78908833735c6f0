<?xml version="1.0" encoding="UTF-8"?>
<!-- The look of the project documentation report: the design program
     writes the project's XML beside the report and turns it into the HTML
     report with this stylesheet. The content attribute of the META element
     below names the report's encoding. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>

  <xsl:variable name="joins" select="count(//page/join) &gt; 0"/>
  <xsl:variable name="additional" select="/project/additional = '1'"/>
  <xsl:variable name="themes" select="count(//object/theme) &gt; 0"/>

  <xsl:template match="/">
    <html>
      <META http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
      <head>
        <title>Project Documentation - <xsl:value-of select="project/name"/></title>
        <style type="text/css">
          body { font-family: "Liberation Sans", Arial, sans-serif; font-size: 10pt; margin: 16px; color: #1a1a1a; }
          h1 { font-size: 16pt; margin: 0 0 4px 0; }
          h2 { font-size: 13pt; margin: 22px 0 4px 0; padding: 3px 6px; background: #dde6f2; border-left: 5px solid #3465a4; }
          table { border-collapse: collapse; margin: 4px 0 8px 0; }
          th, td { border: 1px solid #a0a8b4; padding: 2px 6px; text-align: left; vertical-align: top; }
          th { background: #eef1f5; font-weight: bold; }
          table.info th { width: 9em; }
          td.join { text-align: right; font-family: "Liberation Mono", monospace; }
          .kind { font-size: 9pt; color: #555; font-weight: normal; }
          .nested td.type { padding-left: 18px; }
          .description { margin: 2px 0 6px 0; font-style: italic; }
          img.page { border: 1px solid #a0a8b4; margin: 4px 0; }
          .blue { color: #1f4ea8; } .red { color: #b01818; } .black { color: #000000; }
        </style>
      </head>
      <body>
        <xsl:apply-templates select="project"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="project">
    <h1>Project Documentation: <xsl:value-of select="name"/></h1>
    <table class="info">
      <tr><th>Project file</th><td><xsl:value-of select="filename"/></td></tr>
      <tr><th>Designer</th><td><xsl:value-of select="designer"/></td></tr>
      <tr><th>Job number</th><td><xsl:value-of select="job"/></td></tr>
      <tr><th>Dealer</th><td><xsl:value-of select="dealer"/></td></tr>
      <tr><th>Comments</th><td><xsl:value-of select="comments"/></td></tr>
      <tr><th>Pages</th><td><xsl:value-of select="count(page[@subpage='no'])"/> page(s), <xsl:value-of select="count(page[@subpage='yes'])"/> subpage(s)</td></tr>
    </table>
    <xsl:apply-templates select="page"/>
  </xsl:template>

  <xsl:template match="page">
    <h2>
      <xsl:value-of select="name"/>
      <span class="kind">
        <xsl:choose>
          <xsl:when test="@subpage = 'yes'"> (Subpage)</xsl:when>
          <xsl:otherwise> (Page)</xsl:otherwise>
        </xsl:choose>
        <xsl:if test="join"> - join <xsl:value-of select="join"/></xsl:if>
      </span>
    </h2>
    <xsl:if test="string(description)">
      <div class="description"><xsl:value-of select="description"/></div>
    </xsl:if>
    <xsl:if test="graphic">
      <div><img class="page" src="{graphic}" width="{graphic/@width}" height="{graphic/@height}" alt="{name}"/></div>
    </xsl:if>
    <xsl:if test="object">
      <table class="objects">
        <tr>
          <xsl:if test="$joins"><th>Join</th></xsl:if>
          <th>Type</th>
          <xsl:if test="$themes"><th>Theme Style</th></xsl:if>
          <th>Text</th>
          <th>Font</th>
          <th>Description</th>
          <th>Template Data</th>
          <th>Page Flip</th>
          <xsl:if test="$additional">
            <th>Indirect Text</th><th>Scrolling Text</th><th>Analog</th><th>Mode</th><th>Active</th>
          </xsl:if>
        </tr>
        <xsl:apply-templates select="object"/>
      </table>
    </xsl:if>
    <xsl:if test="HardKeys">
      <table class="hardkeys">
        <tr><th>Hard Key</th><th>Join</th><th>Page Flip</th><th>Template Data</th></tr>
        <xsl:for-each select="HardKeys">
          <tr>
            <td><xsl:value-of select="Button"/></td>
            <td class="join"><xsl:value-of select="HardKeysJoin"/></td>
            <td><xsl:value-of select="PageFlip"/></td>
            <td><xsl:value-of select="HardTemplateData"/></td>
          </tr>
        </xsl:for-each>
      </table>
    </xsl:if>
  </xsl:template>

  <xsl:template match="object">
    <tr class="{color}">
      <xsl:if test="starts-with(type, '+')"><xsl:attribute name="class"><xsl:value-of select="color"/> nested</xsl:attribute></xsl:if>
      <xsl:if test="$joins"><td class="join"><xsl:value-of select="join"/></td></xsl:if>
      <td class="type"><xsl:value-of select="type"/></td>
      <xsl:if test="$themes"><td><xsl:value-of select="theme"/></td></xsl:if>
      <td><xsl:value-of select="text"/></td>
      <td><xsl:value-of select="font"/></td>
      <td><xsl:value-of select="description"/></td>
      <td><xsl:value-of select="templatedata"/></td>
      <td><xsl:value-of select="flip"/></td>
      <xsl:if test="$additional">
        <td class="join"><xsl:value-of select="mode/indirecttext"/></td>
        <td class="join"><xsl:value-of select="mode/scrolltext"/></td>
        <td class="join"><xsl:value-of select="mode/analog"/></td>
        <td class="join"><xsl:value-of select="mode/modenumber"/></td>
        <td class="join"><xsl:value-of select="mode/activity"/></td>
      </xsl:if>
    </tr>
  </xsl:template>
</xsl:stylesheet>
